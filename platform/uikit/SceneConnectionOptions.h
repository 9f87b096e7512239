#pragma once

// What a scene is connected with: URLs to open, user activities to continue, a shortcut item
// chosen to launch it. Plain values.

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::uikit {

struct OpenURLContext {
    foundation::URL url;
    std::optional<std::string> sourceApplication{};
};

struct UserActivity {
    std::string activityType{};
    std::optional<foundation::URL> webpageURL{};
    foundation::Dictionary userInfo{};
};

struct ShortcutItem {
    std::string type{};
    std::string localizedTitle{};
};

struct SceneConnectionOptions {
    std::vector<OpenURLContext> urlContexts{};
    std::vector<UserActivity> userActivities{};
    std::optional<ShortcutItem> shortcutItem{};
};

} // namespace platform::uikit
