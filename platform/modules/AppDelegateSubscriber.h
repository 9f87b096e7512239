#pragma once

// The module framework's application-delegate subscribers: modules that take part in the
// application's life cycle. The application-delegate base passes each event to every registered
// subscriber, in the order they registered; an event a subscriber does not handle goes to a
// default that does nothing. A registration lasts while its token lives. Registering and
// unregistering are safe from any thread; events arrive on the main thread.

#include "platform/foundation/URL.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/SceneConnectionOptions.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::modules {

class AppDelegateSubscriber {
public:
    virtual ~AppDelegateSubscriber() = default;

    virtual void applicationDidFinishLaunchingWithOptions(uikit::Application& application,
                                                          const std::optional<uikit::LaunchOptions>& launchOptions);
    virtual void applicationOpenURL(uikit::Application& application, const uikit::OpenURLContext& context);
    virtual void applicationContinueUserActivity(uikit::Application& application, const uikit::UserActivity& activity);
    virtual void applicationPerformActionForShortcutItem(uikit::Application& application,
                                                         const uikit::ShortcutItem& shortcutItem);
};

class AppDelegateSubscribers {
public:
    /// Ends its registration when destroyed. Move-only.
    class Registration {
    public:
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();

    private:
        friend class AppDelegateSubscribers;
        explicit Registration(std::shared_ptr<AppDelegateSubscriber> subscriber);
        std::shared_ptr<AppDelegateSubscriber> subscriber_;
    };

    [[nodiscard]] static Registration add(std::shared_ptr<AppDelegateSubscriber> subscriber);
    /// The subscribers registered now, in the order they registered.
    static std::vector<std::shared_ptr<AppDelegateSubscriber>> all();
};

} // namespace platform::modules
