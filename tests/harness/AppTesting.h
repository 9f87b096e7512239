#pragma once

// What the application's tests share: the application with a fresh AppDelegate made from its
// class name as application main makes it, a main bundle of the test's own (holding the bundle
// resource unless a test says otherwise), and window scenes connected as UIKit connects them,
// with their delegate made from the class name "SceneDelegate". Everything is undone afterwards.

#include "app/AppDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/host/RootView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/WindowScene.h"
#include "tests/harness/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace app_testing {

enum class BundleResource { Present, Missing };

class ApplicationFixture : public testing::Test {
protected:
    explicit ApplicationFixture(BundleResource resource = BundleResource::Present) {
        if (resource == BundleResource::Present) bundleFolder.write("main.jsbundle", "// bundle");
        auto made = platform::uikit::ClassRegistry::make(
            platform::uikit::ClassRegistry::nameOf<marbletoft::app::AppDelegate>());
        appDelegate = std::dynamic_pointer_cast<marbletoft::app::AppDelegate>(made);
        application().setDelegate(appDelegate);
    }
    ~ApplicationFixture() override {
        application().disconnectAllScenesForTesting();
        application().setDelegate(nullptr);
    }

    static platform::uikit::Application& application() { return platform::uikit::Application::shared(); }

    bool launch(const std::optional<platform::uikit::LaunchOptions>& options = std::nullopt) {
        return appDelegate->applicationDidFinishLaunchingWithOptions(application(), options);
    }

    /// Connects a window scene whose configuration names "SceneDelegate", as UIKit does.
    std::shared_ptr<platform::uikit::WindowScene>
    connectWindowScene(platform::uikit::WindowSceneFeatures features = {},
                       const platform::uikit::SceneConnectionOptions& options = {}) {
        auto session = std::make_shared<platform::uikit::SceneSession>(
            platform::uikit::SceneConfiguration{.name = "Default Configuration", .delegateClassName = "SceneDelegate"});
        auto scene = std::make_shared<platform::uikit::WindowScene>(std::move(session), features);
        application().connectScene(scene, options);
        return scene;
    }

    /// The host's root view shown in `window`, or null.
    static std::shared_ptr<platform::host::RootView>
    rootViewOf(const std::shared_ptr<platform::uikit::Window>& window) {
        if (!window || !window->rootViewController()) return nullptr;
        return std::dynamic_pointer_cast<platform::host::RootView>(window->rootViewController()->view());
    }

    harness::TemporaryFolder bundleFolder;
    platform::foundation::ScopedMainBundleOverride mainBundle{bundleFolder.path()};
    std::shared_ptr<marbletoft::app::AppDelegate> appDelegate;
};

} // namespace app_testing
