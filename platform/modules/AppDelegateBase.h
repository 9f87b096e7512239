#pragma once

// The module framework's application-delegate base: a UIKit responder acting as the application
// delegate, which passes the application's life-cycle events to the framework's subscribers.
// Launch goes to every subscriber and answers true. Its events belong to the main thread; a call
// from another thread is a fatal error, which stops it before any subscriber hears of it.

#include "platform/modules/AppDelegateSubscriber.h"
#include "platform/uikit/ApplicationDelegate.h"
#include "platform/uikit/Responder.h"

namespace platform::modules {

class AppDelegateBase : public uikit::Responder, public uikit::ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(uikit::Application& application,
                                                  const std::optional<uikit::LaunchOptions>& launchOptions) override;

    /// The framework's own handling of what a scene was opened with.
    void applicationOpenURL(uikit::Application& application, const uikit::OpenURLContext& context);
    void applicationContinueUserActivity(uikit::Application& application, const uikit::UserActivity& activity);
    void applicationPerformActionForShortcutItem(uikit::Application& application, const uikit::ShortcutItem& item);
};

} // namespace platform::modules
