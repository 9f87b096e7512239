#pragma once

// A native object that the JavaScript side reaches by name: an interface name and a table of
// methods, which loadHybridMethods() fills once, before the first call. Calls arrive on the
// JavaScript thread. Whatever a method throws (a refused argument included) reaches JavaScript as a
// JsError whose message is "<name>.<method>(...): " followed by the error's own message. The table
// holds no reference to the object: the JavaScript side and any running task keep it alive.

#include "platform/foundation/OrderedDictionary.h"
#include "platform/host/JsValue.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::bridge {

class HybridObject : public host::JsNativeObject, public std::enable_shared_from_this<HybridObject> {
public:
    /// One method as the table holds it: JavaScript arguments in, a JavaScript value out.
    using Method = std::function<host::JsValue(const std::vector<host::JsValue>& arguments)>;

    explicit HybridObject(std::string name);

    std::string interfaceName() const override { return name_; }

    /// Calls `method` with JavaScript arguments; throws host::JsError (with the prefix above) when the
    /// method is unknown, refuses its arguments or throws.
    host::JsValue callHybridMethod(std::string_view method, const std::vector<host::JsValue>& arguments);

    /// The method names in the order in which loadHybridMethods() registered them.
    std::vector<std::string> methodNames();

protected:
    /// Registers the object's methods. An override calls its base class's first.
    virtual void loadHybridMethods() {}

    /// Adds a method, or replaces the one of the same name (an override of a base's method).
    void registerHybridMethod(std::string name, Method method);

private:
    void ensureMethodsLoaded();

    const std::string name_;
    std::once_flag methodsLoaded_;
    foundation::OrderedDictionary<Method> methods_; // filled once, then only read
};

} // namespace platform::bridge
