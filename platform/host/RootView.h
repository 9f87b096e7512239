#pragma once

// The view the JavaScript host renders a root module into: it shows what it was started with
// (the module name, initial properties and launch options) and the bundle it loads, if any.
// Main-thread objects.

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/View.h"

#include <optional>
#include <string>

namespace platform::host {

struct RootViewContent {
    std::string moduleName{};
    std::optional<foundation::Dictionary> initialProperties{};
    std::optional<foundation::Dictionary> launchOptions{};
    /// None when nobody could say where the bundle is; the host then shows nothing.
    std::optional<foundation::URL> bundleURL{};
};

class RootView : public uikit::View {
public:
    explicit RootView(RootViewContent content) : content_(std::move(content)) {}

    const std::string& moduleName() const { return content_.moduleName; }
    const std::optional<foundation::Dictionary>& initialProperties() const { return content_.initialProperties; }
    const std::optional<foundation::Dictionary>& launchOptions() const { return content_.launchOptions; }
    const std::optional<foundation::URL>& bundleURL() const { return content_.bundleURL; }

private:
    RootViewContent content_;
};

} // namespace platform::host
