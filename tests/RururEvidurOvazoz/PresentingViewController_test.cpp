/*
 * Checks how HybridRururEvidurOvazoz::findPresentingViewController picks the controller to present
 * sign-in over. Each case starts with no scenes connected, then builds its own scenes, windows and
 * presentations and returns the controller expected. The cases show the order. Among window
 * scenes, with other scenes skipped, the foreground-active one is chosen, else the first. Any
 * scene's key window comes next, else the chosen scene's first window. Its root controller is then
 * followed along the presentation chain. A second test shows the search stops off the main thread.
 */
#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "platform/diagnostics/Report.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/WindowScene.h"
#include "tests/harness/Harness.h"
#include "tests/harness/SignInKit.h"

#include <gtest/gtest.h>

#include <functional>

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using platform::uikit::Application;
using platform::uikit::NavigationController;
using platform::uikit::Scene;
using platform::uikit::SceneActivationState;
using platform::uikit::ViewController;
using platform::uikit::Window;
using platform::uikit::WindowScene;

namespace {

// Connects a plain Scene that is not a WindowScene, which the search passes over.
void connectSceneWithoutWindows() {
    Application::shared().connectSceneForTesting(std::make_shared<Scene>(
        std::make_shared<platform::uikit::SceneSession>(platform::uikit::SceneConfiguration{})));
}

// Returns the connected scene so callers can add windows to it.
std::shared_ptr<WindowScene> connectWindowScene(SceneActivationState state) {
    auto scene = WindowScene::make();
    scene->setActivationState(state);
    Application::shared().connectSceneForTesting(scene);
    return scene;
}

/// A window of `scene` with a root controller of its own.
std::shared_ptr<Window> addWindow(const std::shared_ptr<WindowScene>& scene) {
    auto window = Window::makeForScene(scene);
    window->setRootViewController(std::make_shared<ViewController>());
    return window;
}

// One arrangement of scenes and windows, named for failure messages.
struct PresentingCase {
    const char* name;
    /// Connects the scenes and answers the controller expected (null for none).
    std::function<std::shared_ptr<ViewController>()> arrange;
};

using PresentingViewController = harness::SignInFixture;

TEST_F(PresentingViewController, IsFoundThroughSceneWindowRootAndPresentationInThatOrder) {
    const PresentingCase cases[] = {
        {"no connected scene", [] { return nullptr; }},
        {"only scenes that are not window scenes",
         [] {
             connectSceneWithoutWindows();
             return nullptr;
         }},
        {"a scene of another kind before the window scene is skipped",
         [] {
             connectSceneWithoutWindows();
             auto window = addWindow(connectWindowScene(SceneActivationState::ForegroundActive));
             window->makeKeyWindow();
             return window->rootViewController();
         }},
        {"the foreground-active scene enumerated second is chosen",
         [] {
             auto first = addWindow(connectWindowScene(SceneActivationState::ForegroundInactive));
             auto second = addWindow(connectWindowScene(SceneActivationState::ForegroundActive));
             second->makeKeyWindow();
             return second->rootViewController();
         }},
        {"in the background the first window scene is still chosen",
         [] {
             // With no foreground-active scene, the first window scene is chosen even though it is
             // in the background.
             auto first = addWindow(connectWindowScene(SceneActivationState::Background));
             addWindow(connectWindowScene(SceneActivationState::Unattached));
             first->makeKeyWindow();
             return first->rootViewController();
         }},
        {"no scene in the foreground and no key window: the first window scene's window",
         [] {
             auto first = addWindow(connectWindowScene(SceneActivationState::ForegroundInactive));
             addWindow(connectWindowScene(SceneActivationState::Background));
             return first->rootViewController();
         }},
        {"the key window of another scene when the chosen one has none",
         [] {
             // A key window elsewhere wins over the chosen scene's own window.
             auto chosen = connectWindowScene(SceneActivationState::ForegroundActive);
             addWindow(chosen);
             auto other = addWindow(connectWindowScene(SceneActivationState::Background));
             other->makeKeyWindow();
             return other->rootViewController();
         }},
        {"the key window of an earlier scene when the chosen scene is second",
         [] {
             auto earlier = addWindow(connectWindowScene(SceneActivationState::Background));
             addWindow(connectWindowScene(SceneActivationState::ForegroundActive));
             earlier->makeKeyWindow();
             return earlier->rootViewController();
         }},
        {"no key window anywhere: the chosen scene's first window",
         [] {
             // Without a key window, the chosen scene's first window is used, not its second and
             // not the earlier scene's window.
             addWindow(connectWindowScene(SceneActivationState::Background));
             auto chosen = connectWindowScene(SceneActivationState::ForegroundActive);
             auto firstOfChosen = addWindow(chosen);
             addWindow(chosen);
             return firstOfChosen->rootViewController();
         }},
        {"no key window and a chosen scene without windows, though another has some",
         [] {
             // The chosen scene has no windows and there is no key window, so the result is null
             // even though the other scene has a window.
             connectWindowScene(SceneActivationState::ForegroundActive);
             addWindow(connectWindowScene(SceneActivationState::Background));
             return nullptr;
         }},
        {"a key window without a root controller ends the search",
         [] {
             // The key window has no root, so the search ends with null rather than falling back
             // to the scene's other window.
             auto scene = connectWindowScene(SceneActivationState::ForegroundActive);
             auto rootless = Window::makeForScene(scene);
             addWindow(scene);
             rootless->makeKeyWindow();
             return nullptr;
         }},
        {"the presentation chain is followed to its end",
         [] {
             auto window = addWindow(connectWindowScene(SceneActivationState::ForegroundActive));
             window->makeKeyWindow();
             auto a = std::make_shared<ViewController>();
             auto b = std::make_shared<ViewController>();
             window->rootViewController()->present(a);
             a->present(b);
             return b;
         }},
        {"a controller that is being dismissed is still followed",
         [] {
             auto window = addWindow(connectWindowScene(SceneActivationState::ForegroundActive));
             window->makeKeyWindow();
             auto a = std::make_shared<ViewController>();
             auto b = std::make_shared<ViewController>();
             window->rootViewController()->present(a);
             a->present(b);
             // b is still the result while a is dismissing it.
             a->beginDismissingPresented();
             return b;
         }},
        {"a navigation controller presenting nothing is itself the result, not its top child",
         [] {
             // A navigation controller is not searched into: it is the result itself, not the
             // child pushed onto it.
             auto window = Window::makeForScene(connectWindowScene(SceneActivationState::ForegroundActive));
             auto navigation = std::make_shared<NavigationController>();
             navigation->pushViewController(std::make_shared<ViewController>());
             window->setRootViewController(navigation);
             window->makeKeyWindow();
             return std::shared_ptr<ViewController>(navigation);
         }},
    };
    for (const auto& c : cases) {
        // Scenes are disconnected before each arrangement so that earlier cases cannot affect the
        // search.
        Application::shared().disconnectAllScenesForTesting();
        const auto expected = c.arrange();
        EXPECT_EQ(HybridRururEvidurOvazoz::findPresentingViewController(), expected) << c.name;
    }
}

TEST_F(PresentingViewController, IsLookedForOnTheMainThreadOnly) {
    const auto window = addWindow(connectWindowScene(SceneActivationState::ForegroundActive));
    window->makeKeyWindow();
    // Collects the diagnostic reports made while it is alive, so the main-thread misuse can be
    // read back.
    platform::diagnostics::ReportCapture capture;
    // The search starts at the application, which belongs to the main thread.
    EXPECT_TRUE(harness::stoppedOnAnotherThread([] { HybridRururEvidurOvazoz::findPresentingViewController(); }));
    EXPECT_EQ(harness::reportedTexts(capture),
              std::vector{harness::mainThreadMisuse("+[UIApplication sharedApplication]")});
    // On the main thread the same setup gives the root controller, so the earlier stop came from
    // the thread alone.
    EXPECT_EQ(HybridRururEvidurOvazoz::findPresentingViewController(), window->rootViewController());
}

} // namespace
