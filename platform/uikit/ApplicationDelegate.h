#pragma once

// What UIKit tells the application's delegate, and the window it may keep. Every event has a
// default; a delegate answers those it cares about. Called on the main thread.

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>

namespace platform::uikit {

class Application;
class Window;

/// Launch options: a dictionary keyed by launch-option keys.
using LaunchOptions = foundation::Dictionary;

inline constexpr std::string_view launchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
inline constexpr std::string_view launchOptionsUserActivityTypeKey = "UIApplicationLaunchOptionsUserActivityTypeKey";
inline constexpr std::string_view launchOptionsShortcutItemKey = "UIApplicationLaunchOptionsShortcutItemKey";

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    /// Answers whether the application can go on; none when it was launched without options.
    virtual bool applicationDidFinishLaunchingWithOptions(Application& application,
                                                          const std::optional<LaunchOptions>& launchOptions);

    virtual std::shared_ptr<Window> window() const;
    virtual void setWindow(std::shared_ptr<Window> window);
};

} // namespace platform::uikit
