#pragma once

// The application's kit, for every test that runs the application: the one application with a
// fresh AppDelegate made from its class name, as application main makes it, and a main bundle of
// the test's own (holding the bundle resource unless a test says otherwise). Everything is undone
// afterwards: the scenes are disconnected and the application has no delegate.

#include "app/AppDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Runtime.h"
#include "tests/harness/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace harness {

enum class BundleResource { Present, Missing };

/// A fresh AppDelegate made from its class name, as application main makes it.
inline std::shared_ptr<marbletoft::app::AppDelegate> makeAppDelegate() {
    using platform::uikit::ClassRegistry;
    return std::dynamic_pointer_cast<marbletoft::app::AppDelegate>(
        ClassRegistry::make(ClassRegistry::nameOf<marbletoft::app::AppDelegate>()));
}

class AppDelegateFixture : public testing::Test {
protected:
    explicit AppDelegateFixture(BundleResource resource = BundleResource::Present) {
        if (resource == BundleResource::Present) bundleFolder.write("main.jsbundle", "// bundle");
        application().setDelegate(appDelegate);
    }
    ~AppDelegateFixture() override {
        application().disconnectAllScenesForTesting();
        application().setDelegate(nullptr);
    }

    static platform::uikit::Application& application() { return platform::uikit::Application::shared(); }

    bool launch(const std::optional<platform::uikit::LaunchOptions>& options = std::nullopt) {
        return appDelegate->applicationDidFinishLaunchingWithOptions(application(), options);
    }

    TemporaryFolder bundleFolder;
    platform::foundation::ScopedMainBundleOverride mainBundle{bundleFolder.path()};
    std::shared_ptr<marbletoft::app::AppDelegate> appDelegate = makeAppDelegate();
};

} // namespace harness
