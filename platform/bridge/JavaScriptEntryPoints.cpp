#include "platform/bridge/JavaScriptEntryPoints.h"

#include "platform/bridge/HybridObjectRegistry.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsError.h"

#include <string>

namespace platform::bridge {

host::JsValue createHybridObject(std::string_view name) {
    host::JavaScriptThread::requireCurrent("createHybridObject()");
    std::shared_ptr<HybridObject> object = HybridObjectRegistry::create(name);
    if (!object) throw host::JsError("no native object registered as '" + std::string(name) + "'");
    return host::JsValue::nativeObject(std::move(object));
}

host::JsValue callMethod(const host::JsValue& object, std::string_view method, std::vector<host::JsValue> arguments) {
    host::JavaScriptThread::requireCurrent("callMethod()");
    auto hybridObject = std::dynamic_pointer_cast<HybridObject>(object.asNativeObject());
    if (!hybridObject)
        throw host::JsError("cannot call " + std::string(method) + "(...) on " + host::JsValue::kindName(object.kind()) +
                            ": not a native object");
    return hybridObject->callHybridMethod(method, arguments);
}

} // namespace platform::bridge
