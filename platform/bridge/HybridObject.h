#pragma once

// A native object that the JavaScript side reaches by name: an interface name and a table of
// methods and properties, which loadHybridMethods() fills once, before the first use. Calls arrive
// on the JavaScript thread. Whatever a method throws (a refused argument included) reaches
// JavaScript as a JsError whose message is "<name>.<method>(...): " followed by the error's own
// message; a property's getter or setter likewise with "<name>.<property>: ". The table holds no
// reference to the object: the JavaScript side and any running task keep it alive.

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
    /// One property as the table holds it: read as a JavaScript value, written from one.
    struct Property {
        std::function<host::JsValue()> get;
        std::function<void(const host::JsValue& value)> set;
    };

    explicit HybridObject(std::string name);

    std::string interfaceName() const override { return name_; }

    /// Calls `method` with JavaScript arguments; throws host::JsError (with the prefix above) when the
    /// method is unknown, refuses its arguments or throws.
    host::JsValue callHybridMethod(std::string_view method, const std::vector<host::JsValue>& arguments);

    /// The method names in the order in which loadHybridMethods() registered them.
    std::vector<std::string> methodNames();

    /// Reads or writes `property`; throws host::JsError (with the prefix above) when the property is
    /// unknown, refuses the value or throws.
    host::JsValue getHybridProperty(std::string_view property);
    void setHybridProperty(std::string_view property, const host::JsValue& value);

protected:
    /// Registers the object's methods. An override calls its base class's first.
    virtual void loadHybridMethods() {}

    /// Adds a method, or replaces the one of the same name (an override of a base's method).
    void registerHybridMethod(std::string name, Method method);
    /// Adds a property, or replaces the one of the same name.
    void registerHybridProperty(std::string name, Property property);

private:
    void ensureMethodsLoaded();

    const std::string name_;
    std::once_flag methodsLoaded_;
    foundation::OrderedDictionary<Method> methods_;      // filled once, then only read
    foundation::OrderedDictionary<Property> properties_; // likewise
};

} // namespace platform::bridge
