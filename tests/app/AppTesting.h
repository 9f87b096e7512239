#pragma once

// What the application's tests share beside the application's kit: window scenes connected as
// UIKit connects them, with their delegate made from the class name "SceneDelegate", and the
// host's root view that a window shows.

#include "platform/host/RootView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/WindowScene.h"

#include <memory>

namespace app_test {

/// Connects a window scene whose configuration names "SceneDelegate" to the application, as UIKit does.
inline std::shared_ptr<platform::uikit::WindowScene>
connectWindowScene(platform::uikit::WindowSceneFeatures features = {},
                   const platform::uikit::SceneConnectionOptions& options = {}) {
    auto session = std::make_shared<platform::uikit::SceneSession>(
        platform::uikit::SceneConfiguration{.name = "Default Configuration", .delegateClassName = "SceneDelegate"});
    auto scene = std::make_shared<platform::uikit::WindowScene>(std::move(session), features);
    platform::uikit::Application::shared().connectScene(scene, options);
    return scene;
}

/// The host's root view shown in `window`, or null.
inline std::shared_ptr<platform::host::RootView> rootViewOf(const std::shared_ptr<platform::uikit::Window>& window) {
    if (!window || !window->rootViewController()) return nullptr;
    return std::dynamic_pointer_cast<platform::host::RootView>(window->rootViewController()->view());
}

} // namespace app_test
