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
    for (auto& [existing, body] : methods_) {
        if (existing == name) {
            body = std::move(method);
            return;
        }
    }
    methods_.emplace_back(std::move(name), std::move(method));
}

std::vector<std::string> HybridObject::methodNames() {
    ensureMethodsLoaded();
    std::vector<std::string> names;
    for (const auto& [name, method] : methods_) names.push_back(name);
    return names;
}

host::JsValue HybridObject::callHybridMethod(std::string_view method, const std::vector<host::JsValue>& arguments) {
    ensureMethodsLoaded();
    const std::string prefix = name_ + "." + std::string(method) + "(...): ";
    for (const auto& [name, body] : methods_) {
        if (name != method) continue;
        try {
            return body(arguments);
        } catch (...) {
            throw host::JsError(prefix + javaScriptErrorMessage(std::current_exception()));
        }
    }
    throw host::JsError(prefix + "no such method");
}

} // namespace platform::bridge
