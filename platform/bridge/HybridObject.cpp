/*
 * Keeps an object's methods and properties in two tables keyed by name and reaches them on calls
 * from JavaScript. Each entry point first runs the one-time loading of the tables, then goes
 * through reachMember. reachMember turns a missing name, and any exception the member throws, into
 * a JsError that names the object and the member.
 */
#include "platform/bridge/HybridObject.h"

#include "platform/bridge/JavaScriptErrorMessage.h"
#include "platform/host/JsError.h"

#include <exception>
#include <type_traits>

namespace platform::bridge {
namespace {

/// Runs `body` with the member that `table` holds under `name`; a missing member, and whatever
/// `body` throws, becomes a JsError that starts with `prefix`.
template <class Member, class Body>
auto reachMember(const foundation::OrderedDictionary<Member>& table, std::string_view name, const std::string& prefix,
                 Body body) {
    const Member* member = table.get(name);
    if (!member)
        throw host::JsError(prefix + "no such " +
                            (std::is_same_v<Member, HybridObject::Method> ? "method" : "property"));
    // Whatever the member throws, a JsError included, is rethrown as a JsError with this prefix in
    // front of its message.
    try {
        return body(*member);
    } catch (...) {
        throw host::JsError(prefix + javaScriptErrorMessage(std::current_exception()));
    }
}

} // namespace

HybridObject::HybridObject(std::string name) : name_(std::move(name)) {}

void HybridObject::ensureMethodsLoaded() {
    // std::call_once runs the loading once, even when several threads call at the same time; if
    // the loading throws, a later call runs it again.
    std::call_once(methodsLoaded_, [this] { loadHybridMethods(); });
}

void HybridObject::registerHybridMethod(std::string name, Method method) {
    methods_.set(std::move(name), std::move(method));
}

void HybridObject::registerHybridProperty(std::string name, Property property) {
    properties_.set(std::move(name), std::move(property));
}

std::vector<std::string> HybridObject::methodNames() {
    ensureMethodsLoaded();
    std::vector<std::string> names;
    // The names come in the table's own order.
    for (const auto& [name, method] : methods_.entries()) names.push_back(name);
    return names;
}

host::JsValue HybridObject::callHybridMethod(std::string_view method, const std::vector<host::JsValue>& arguments) {
    ensureMethodsLoaded();
    // For an object named "Speech" and method "start", a missing method reads "Speech.start(...):
    // no such method".
    return reachMember(methods_, method, name_ + "." + std::string(method) + "(...): ", [&](const Method& body) {
        return body(arguments);
    });
}

host::JsValue HybridObject::getHybridProperty(std::string_view property) {
    ensureMethodsLoaded();
    // Properties are looked up only after the same one-time loading as methods.
    return reachMember(properties_, property, name_ + "." + std::string(property) + ": ",
                       [](const Property& accessors) { return accessors.get(); });
}

void HybridObject::setHybridProperty(std::string_view property, const host::JsValue& value) {
    ensureMethodsLoaded();
    reachMember(properties_, property, name_ + "." + std::string(property) + ": ",
                [&](const Property& accessors) { accessors.set(value); });
}

} // namespace platform::bridge
