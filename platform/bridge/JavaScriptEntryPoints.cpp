/*
 * Entry points that JavaScript calls to reach native objects. Each one first checks that it runs
 * on the JavaScript thread. It then either builds a new object through HybridObjectRegistry, or
 * finds the HybridObject inside a JavaScript value and hands the call to that object's table.
 * Every refusal reaches JavaScript as a host::JsError.
 */
#include "platform/bridge/JavaScriptEntryPoints.h"

#include "platform/bridge/HybridObjectRegistry.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsError.h"

#include <string>

namespace platform::bridge {

host::JsValue createHybridObject(std::string_view name) {
    host::JavaScriptThread::requireCurrent("createHybridObject()");
    std::shared_ptr<HybridObject> object = HybridObjectRegistry::create(name);
    // The registry answers nullptr for an unknown name; throwing here lets JavaScript catch the
    // failure instead of receiving an empty value.
    if (!object) throw host::JsError("no native object registered as '" + std::string(name) + "'");
    return host::JsValue::nativeObject(std::move(object));
}

namespace {

/// The bridge's object that `object` holds; throws, naming `what` was attempted, when it holds none.
std::shared_ptr<HybridObject> hybridObjectIn(const host::JsValue& object, const std::string& what) {
    // A native object that is not a HybridObject (a JsPromise, for instance) fails this cast too
    // and is refused with the value's kind name.
    auto hybridObject = std::dynamic_pointer_cast<HybridObject>(object.asNativeObject());
    if (!hybridObject)
        throw host::JsError("cannot " + what + " on " + host::JsValue::kindName(object.kind()) +
                            ": not a native object");
    return hybridObject;
}

} // namespace

host::JsValue callMethod(const host::JsValue& object, std::string_view method, std::vector<host::JsValue> arguments) {
    host::JavaScriptThread::requireCurrent("callMethod()");
    // The text of `what` is built before the lookup, so calling open on a number is refused as
    // "cannot call open(...) on <kind>: not a native object".
    return hybridObjectIn(object, "call " + std::string(method) + "(...)")->callHybridMethod(method, arguments);
}

host::JsValue getProperty(const host::JsValue& object, std::string_view property) {
    host::JavaScriptThread::requireCurrent("getProperty()");
    return hybridObjectIn(object, "read " + std::string(property))->getHybridProperty(property);
}

void setProperty(const host::JsValue& object, std::string_view property, const host::JsValue& value) {
    host::JavaScriptThread::requireCurrent("setProperty()");
    hybridObjectIn(object, "write " + std::string(property))->setHybridProperty(property, value);
}

} // namespace platform::bridge
