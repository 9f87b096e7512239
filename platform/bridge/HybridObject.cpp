#include "platform/bridge/HybridObject.h"

#include "platform/bridge/JavaScriptErrorMessage.h"
#include "platform/host/JsError.h"

#include <exception>

namespace platform::bridge {

HybridObject::HybridObject(std::string name) : name_(std::move(name)) {}

void HybridObject::ensureMethodsLoaded() {
    std::call_once(methodsLoaded_, [this] { loadHybridMethods(); });
}

void HybridObject::registerHybridMethod(std::string name, Method method) {
    methods_.set(std::move(name), std::move(method));
}

std::vector<std::string> HybridObject::methodNames() {
    ensureMethodsLoaded();
    std::vector<std::string> names;
    for (const auto& [name, method] : methods_.entries()) names.push_back(name);
    return names;
}

host::JsValue HybridObject::callHybridMethod(std::string_view method, const std::vector<host::JsValue>& arguments) {
    ensureMethodsLoaded();
    const std::string prefix = name_ + "." + std::string(method) + "(...): ";
    const Method* body = methods_.get(method);
    if (!body) throw host::JsError(prefix + "no such method");
    try {
        return (*body)(arguments);
    } catch (...) {
        throw host::JsError(prefix + javaScriptErrorMessage(std::current_exception()));
    }
}

} // namespace platform::bridge
