/*
 * Relays the application's life-cycle calls to the subscribers: each method checks that it runs on
 * the main thread, takes a snapshot of the registered subscribers and calls the matching method on
 * each in registration order.
 */
#include "platform/modules/AppDelegateBase.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainThread.h"

namespace platform::modules {
namespace {

/// Passes an event to every subscriber, on the main thread only.
template <class Event>
void forward(std::string_view event, const Event& deliver) {
    // The check comes before delivery, so no subscriber hears an event from the wrong thread.
    if (!dispatch::isMainThread())
        diagnostics::fatalError("AppDelegateBase: " + std::string(event) + " must be called on the main thread");
    // all() answers a copy, so a subscriber that registers or unregisters during delivery changes
    // only later events, and the list's lock is not held while subscribers run.
    for (const auto& subscriber : AppDelegateSubscribers::all()) deliver(*subscriber);
}

} // namespace

bool AppDelegateBase::applicationDidFinishLaunchingWithOptions(
    uikit::Application& application, const std::optional<uikit::LaunchOptions>& launchOptions) {
    forward("launch", [&](AppDelegateSubscriber& subscriber) {
        subscriber.applicationDidFinishLaunchingWithOptions(application, launchOptions);
    });
    // Answers true whatever the subscribers did, since their methods answer nothing.
    return true;
}

void AppDelegateBase::applicationOpenURL(uikit::Application& application, const uikit::OpenURLContext& context) {
    forward("opening a URL",
            [&](AppDelegateSubscriber& subscriber) { subscriber.applicationOpenURL(application, context); });
}

void AppDelegateBase::applicationContinueUserActivity(uikit::Application& application,
                                                      const uikit::UserActivity& activity) {
    forward("continuing a user activity", [&](AppDelegateSubscriber& subscriber) {
        subscriber.applicationContinueUserActivity(application, activity);
    });
}

void AppDelegateBase::applicationPerformActionForShortcutItem(uikit::Application& application,
                                                              const uikit::ShortcutItem& item) {
    forward("a shortcut item", [&](AppDelegateSubscriber& subscriber) {
        subscriber.applicationPerformActionForShortcutItem(application, item);
    });
}

} // namespace platform::modules
