// The framework's side of the host: its factory's hold on the delegate, and the dependency provider
// that names the native view components the executable registered.

#include "platform/diagnostics/Report.h"
#include "platform/host/ComponentRegistry.h"
#include "platform/modules/AppDependencyProvider.h"
#include "platform/modules/FrameworkHostFactory.h"
#include "platform/modules/HostFactoryDelegate.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/WindowScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::host::ComponentRegistry;
using platform::host::HostBridge;

namespace {

// Registered as the executable loads, as the application's native views are; never mounted here.
const bool registered = ComponentRegistry::registerComponent({.name = "FirstComponent"}) &&
                        ComponentRegistry::registerComponent({.name = "SecondComponent"});

} // namespace

TEST(HostFactoryDelegate, IsHeldWeaklyByTheFactorySoTheFactoryCannotStartOnceItIsGone) {
    auto delegate = std::make_shared<platform::modules::HostFactoryDelegate>();
    platform::modules::FrameworkHostFactory factory(delegate);
    EXPECT_EQ(factory.delegate(), delegate);
    delegate.reset();
    EXPECT_FALSE(factory.delegate());
    EXPECT_FALSE(factory.bundleURLForBridge(HostBridge(std::nullopt)));

    platform::diagnostics::ReportCapture capture;
    auto window = platform::uikit::Window::makeForScene(platform::uikit::WindowScene::make());
    EXPECT_THROW(factory.startWithModuleName("main", window, std::nullopt, std::nullopt),
                 platform::diagnostics::FatalStop);
    EXPECT_TRUE(capture.contains("does not derive from HostFactoryDelegate"));
    EXPECT_FALSE(window->rootViewController());
}

TEST(AppDependencyProvider, NamesEveryRegisteredComponent) {
    ASSERT_TRUE(registered);
    const std::vector<std::string> names = platform::modules::AppDependencyProvider().componentNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "FirstComponent"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "SecondComponent"), names.end());
}
