#pragma once

// The events of one module as the JavaScript side sees them: its listeners, the observing hooks
// they drive, and the delivery of what the module sends. The module is observed while at least one
// of its declared events has a listener: the start hook is posted to the module queue when the
// first listener is added, the stop hook when the last is removed, in the order of those changes.
// Every method is safe from any thread; listeners are called on the JavaScript thread, each event
// reaching those that listen when it is delivered.

#include "platform/host/JsValue.h"
#include "platform/modules/Subscription.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::modules {

class ModuleEvents : public std::enable_shared_from_this<ModuleEvents> {
public:
    using Callback = std::function<void(const host::JsValue& body)>;

    ModuleEvents(std::string moduleName, std::vector<std::string> eventNames, std::function<void()> onStartObserving,
                 std::function<void()> onStopObserving);

    /// Throws JsError for an event that the module does not declare, or an empty callback.
    Subscription addListener(std::string eventName, Callback callback);
    void removeAllListeners(std::string_view eventName);

    /// Posts the event to the JavaScript thread. An event that the module does not declare is
    /// reported and dropped.
    void send(std::string_view eventName, host::JsObject body);

private:
    friend class Subscription;
    void removeListener(const std::shared_ptr<detail::Listener>& listener);
    bool declares(std::string_view eventName) const;
    void postHook(const std::function<void()>& hook, std::string_view which) const;
    void deliver(const std::string& eventName, const host::JsValue& body) const;

    const std::string moduleName_;
    const std::vector<std::string> eventNames_;
    const std::function<void()> onStartObserving_;
    const std::function<void()> onStopObserving_;

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<detail::Listener>> listeners_; // every event's, in the order added
};

} // namespace platform::modules
