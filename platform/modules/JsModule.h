#pragma once

// A native module as the JavaScript side holds it: call its synchronous functions, listen to its
// events. Every method is a call from JavaScript and is made on the JavaScript thread (anything
// else is a fatal error). The handle holds the module weakly: once the application context
// has gone, calls and new listeners are refused with a JsError and removals do nothing.

#include "platform/host/JsValue.h"
#include "platform/modules/Subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::modules {

namespace detail {
struct ModuleRecord;
}

class JsModule {
public:
    const std::string& name() const { return name_; }

    /// Runs the function on this thread and answers its result. Throws JsError for an unknown
    /// function, a wrong number or kind of arguments (before the function runs), or what the
    /// function itself throws.
    host::JsValue callSync(std::string_view function, std::vector<host::JsValue> arguments) const;

    /// The listener is called on the JavaScript thread with each event's body. Throws JsError for
    /// an event that the module does not declare, or an empty listener.
    Subscription addListener(std::string eventName, std::function<void(const host::JsValue& body)> listener) const;
    void removeListener(Subscription& subscription) const;
    void removeAllListeners(std::string eventName) const;

    /// Lets a handle be used with the arrow, as the JavaScript side's module objects are.
    const JsModule* operator->() const { return this; }

private:
    friend class AppContext;
    JsModule(std::string name, std::weak_ptr<const detail::ModuleRecord> record);
    std::shared_ptr<const detail::ModuleRecord> lockRecord(std::string_view operation) const;

    std::string name_;
    std::weak_ptr<const detail::ModuleRecord> record_;
};

} // namespace platform::modules
