/*
 * Keeps the listeners of all of one module's events in one list under a mutex, and posts the start
 * or stop hook to the module queue when that list becomes non-empty or empty. A Subscription holds
 * its listener strongly and the events weakly, so a removal either takes the listener out and then
 * ends its callback, or, once the events have gone, only ends it. send() posts to the JavaScript
 * thread, where deliver() copies the matching listeners and calls them outside the lock.
 */
#include "platform/modules/ModuleEvents.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/EndableCallback.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsError.h"
#include "platform/modules/ModuleQueue.h"

#include <algorithm>
#include <exception>

namespace platform::modules {

namespace detail {

struct Listener {
    Listener(std::string event, ModuleEvents::Callback callback)
        : eventName(std::move(event)), call(std::move(callback)) {}

    const std::string eventName;
    // Ended on removal; an ended callback is not started again, which lets delivery call from a
    // copy taken before a removal.
    dispatch::EndableCallback<const host::JsValue&> call;
};

} // namespace detail

Subscription::Subscription(std::weak_ptr<ModuleEvents> events, std::shared_ptr<detail::Listener> listener)
    : events_(std::move(events)), listener_(std::move(listener)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        remove();
        events_ = std::move(other.events_);
        listener_ = std::move(other.listener_);
    }
    return *this;
}

Subscription::~Subscription() { remove(); }

void Subscription::remove() {
    // Moving the listener out first makes a second remove(), or the destructor after a move, find
    // nothing.
    const std::shared_ptr<detail::Listener> listener = std::move(listener_);
    const std::shared_ptr<ModuleEvents> events = events_.lock();
    events_.reset();
    if (!listener) return;
    if (events)
        events->removeListener(listener);
    else
        listener->call.end();
}

ModuleEvents::ModuleEvents(std::string moduleName, std::vector<std::string> eventNames,
                           std::function<void()> onStartObserving, std::function<void()> onStopObserving)
    : moduleName_(std::move(moduleName)), eventNames_(std::move(eventNames)),
      onStartObserving_(std::move(onStartObserving)), onStopObserving_(std::move(onStopObserving)) {}

bool ModuleEvents::declares(std::string_view eventName) const {
    return std::find(eventNames_.begin(), eventNames_.end(), eventName) != eventNames_.end();
}

Subscription ModuleEvents::addListener(std::string eventName, Callback callback) {
    // The event is checked before the callback, so an empty listener of an undeclared event
    // reports the missing event.
    if (!declares(eventName))
        throw host::JsError("native module '" + moduleName_ + "' has no event '" + eventName + "'");
    if (!callback)
        throw host::JsError("native module '" + moduleName_ + "': a listener of '" + eventName +
                            "' must be a function");
    auto listener = std::make_shared<detail::Listener>(std::move(eventName), std::move(callback));
    {
        std::lock_guard lock(mutex_);
        listeners_.push_back(listener);
        // Posted under the lock, so that hooks reach the queue in the order of the changes.
        if (listeners_.size() == 1) postHook(onStartObserving_, "start-observing");
    }
    // weak_from_this() is empty unless a shared pointer owns these events; such a subscription
    // only ends its callback on removal.
    return Subscription(weak_from_this(), std::move(listener));
}

void ModuleEvents::removeListener(const std::shared_ptr<detail::Listener>& listener) {
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
        // A listener already taken out by removeAllListeners is not found here, so no second stop
        // hook is posted for it.
        if (found != listeners_.end()) {
            listeners_.erase(found);
            if (listeners_.empty()) postHook(onStopObserving_, "stop-observing");
        }
    }
    // Outside the module's lock: a listener that is running may itself add or remove listeners.
    listener->call.end();
}

void ModuleEvents::removeAllListeners(std::string_view eventName) {
    std::vector<std::shared_ptr<detail::Listener>> removed;
    {
        std::lock_guard lock(mutex_);
        // Both groups keep the order added; e.g. [a1, b1, a2] for event a becomes [b1 | a1, a2],
        // and the tail is removed.
        const auto kept = std::stable_partition(listeners_.begin(), listeners_.end(),
                                                [&](const auto& listener) { return listener->eventName != eventName; });
        removed.assign(kept, listeners_.end());
        listeners_.erase(kept, listeners_.end());
        // Removing the listeners of an event nobody listens to posts no stop hook, even when the
        // list is empty.
        if (!removed.empty() && listeners_.empty()) postHook(onStopObserving_, "stop-observing");
    }
    for (const auto& listener : removed) listener->call.end();
}

void ModuleEvents::postHook(const std::function<void()>& hook, std::string_view which) const {
    if (!hook) return;
    ModuleQueue::shared().post([hook, what = "native module '" + moduleName_ + "' " + std::string(which) + " hook"] {
        // A throwing hook is reported as a warning and never escapes the queue's block.
        try {
            hook();
        } catch (const std::exception& error) {
            diagnostics::warn(what + " threw: " + error.what());
        } catch (...) {
            diagnostics::warn(what + " threw");
        }
    });
}

void ModuleEvents::send(std::string_view eventName, host::JsObject body) {
    if (!declares(eventName)) {
        diagnostics::warn("native module '" + moduleName_ + "' sent the undeclared event '" + std::string(eventName) +
                          "'; dropped");
        return;
    }
    host::JavaScriptThread::shared().post(
        [weakEvents = weak_from_this(), name = std::string(eventName), value = host::JsValue::object(std::move(body))] {
            if (const auto events = weakEvents.lock()) events->deliver(name, value);
        });
}

void ModuleEvents::deliver(const std::string& eventName, const host::JsValue& body) const {
    // A copy taken under the lock and called after it is released, so a listener may add or remove
    // listeners while it runs.
    std::vector<std::shared_ptr<detail::Listener>> listening;
    {
        std::lock_guard lock(mutex_);
        for (const auto& listener : listeners_)
            if (listener->eventName == eventName) listening.push_back(listener);
    }
    for (const auto& listener : listening) listener->call(body);
}

} // namespace platform::modules
