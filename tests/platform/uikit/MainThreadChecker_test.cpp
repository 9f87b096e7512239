// UIKit belongs to the main thread: every object's entries, called from another thread, stop with
// the platform checker's fatal error, and views, controllers and scenes let go there report it.

#include "platform/diagnostics/Report.h"
#include "platform/uikit/Control.h"
#include "platform/uikit/LayoutConstraint.h"
#include "platform/uikit/MenuBuilder.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/WindowScene.h"
#include "tests/harness/Harness.h"
#include "tests/platform/uikit/UIKitTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform::uikit;
using platform::diagnostics::ReportCapture;

namespace {

/// One of each kind of UIKit object, made on the main thread: a connected scene whose key window
/// shows a navigation controller holding a view with a control, a constraint, and a menu builder.
class MainThreadChecker : public uikit_test::ApplicationResetFixture {
protected:
    // The constructor runs on the main thread, so none of these calls may report. The wiring gives
    // the checks after the loop their expected values: one connected scene, this window as key and
    // only window, `navigation` as root with exactly one child, and `view` holding `control`.
    MainThreadChecker() {
        // Connecting the scene makes `app.connectedScenes()` equal to `{scene}`, which the first
        // check after the loop compares against.
        application().connectSceneForTesting(scene);
        window->setRootViewController(navigation);
        // Exactly one child is pushed, so `viewControllers().size()` is 1 at the end. A push or
        // pop that went through from another thread would change that count.
        navigation->pushViewController(std::make_shared<ViewController>());
        // `view` is hung under the navigation controller's view, so `view->window()` and
        // `view->nextResponder()` in the cases have a real hierarchy to walk.
        navigation->view()->addSubview(view);
        view->addSubview(control);
        window->makeKeyAndVisible();
    }

    // Members are initialized in declaration order, before the constructor body runs. `window`
    // needs `scene`, `constraint` needs `control`, `menu` needs `command`, and `builder` needs
    // `menu`. Moving any of these above what it uses would read a member that is not yet
    // constructed.
    std::shared_ptr<WindowScene> scene = WindowScene::make();
    std::shared_ptr<Window> window = Window::makeForScene(scene);
    std::shared_ptr<NavigationController> navigation = std::make_shared<NavigationController>();
    std::shared_ptr<View> view = std::make_shared<View>();
    std::shared_ptr<Control> control = std::make_shared<Control>();
    // The constraint is made but never activated. The check after the loop expects `isActive()` to
    // be false, so a `setActive(true)` that slipped through from another thread would show there.
    std::shared_ptr<LayoutConstraint> constraint = control->widthAnchor().constraintEqualToConstant(10);
    // This key command (Command-f, `find:`) is the element whose `action()` and `input()` are read
    // in the cases, and it is the only child of the Edit menu.
    std::shared_ptr<const KeyCommand> command = std::make_shared<const KeyCommand>(KeyCommandDescription{
        .title = "Find", .action = "find:", .input = "f", .modifierFlags = KeyModifierFlags::Command});
    std::shared_ptr<const Menu> menu =
        Menu::make({.title = "Edit", .identifier = MenuIdentifier::Edit, .children = {command}});
    // The root carries the Root identifier and holds the Edit menu. So `menuForIdentifier(Edit)`
    // still returns `menu` at the end, unless the `removeMenuForIdentifier` case took effect.
    MenuBuilder builder{MenuSystem::main(), Menu::make({.identifier = MenuIdentifier::Root, .children = {menu}})};
};

} // namespace

// Every case makes its call from a thread other than the main one and must be stopped there.
// Afterwards every object the fixture built must be exactly as the constructor left it.
TEST_F(MainThreadChecker, StopsEveryEntryCalledFromAnotherThreadWithAFatalError) {
    Application& app = application();
    // These are fetched here on the main thread, before the loop, because the lambdas below call
    // methods on them. `titlebar()` and `leadingAnchor()` are guarded entries themselves, so
    // fetching them inside a lambda would stop on the getter instead of on the entry named in the
    // case.
    const auto session = scene->session();
    const auto titlebar = scene->titlebar();
    const auto restrictions = scene->sizeRestrictions();
    const LayoutXAxisAnchor leading = view->leadingAnchor();
    // Each case pairs the bracketed method name expected in the report with the call that should
    // trigger it. The name is also streamed into failures, so a failing entry names itself.
    const struct {
        const char* expected;
        std::function<void()> call;
    } cases[] = {
        {"+[UIApplication sharedApplication]", [] { Application::shared(); }},
        {"-[UIApplication connectedScenes]", [&] { app.connectedScenes(); }},
        {"-[UIApplication setDelegate:]", [&] { app.setDelegate(nullptr); }},
        {"-[UIApplication keyWindow]", [&] { app.keyWindow(); }},
        {"-[UIApplication buildMainMenu]", [&] { app.buildMainMenu(); }},
        {"-[UIApplication sendAction:to:from:forEvent:]", [&] { app.sendAction("copy:", nullptr, nullptr); }},
        {"-[UIResponder targetForAction:withSender:]", [&] { app.targetForAction("copy:"); }},
        {"-[UIScene initWithSession:connectionOptions:]", [&] { std::make_shared<Scene>(session); }},
        {"-[UIScene activationState]", [&] { scene->activationState(); }},
        {"-[UIScene setActivationState:]", [&] { scene->setActivationState(SceneActivationState::Background); }},
        {"-[UISceneSession persistentIdentifier]", [&] { session->persistentIdentifier(); }},
        {"-[UIWindowScene windows]", [&] { scene->windows(); }},
        {"-[UIWindowScene keyWindow]", [&] { scene->keyWindow(); }},
        {"-[UIWindowScene titlebar]", [&] { scene->titlebar(); }},
        {"-[UITitlebar setTitleVisibility:]", [&] { titlebar->setTitleVisibility(TitlebarTitleVisibility::Hidden); }},
        {"-[NSToolbar initWithIdentifier:]", [] { std::make_shared<Toolbar>("main"); }},
        {"-[UISceneSizeRestrictions setMinimumSize:]",
         [&] {
             // 800 by 600 is just a size other than the default. The end check expects
             // `minimumSize()` to still equal `Size{}`.
             restrictions->setMinimumSize({800, 600});
         }},
        {"-[UIWindow initWithWindowScene:]", [&] { Window::makeForScene(scene); }},
        {"-[UIWindow isKeyWindow]", [&] { window->isKeyWindow(); }},
        {"-[UIWindow makeKeyAndVisible]", [&] { window->makeKeyAndVisible(); }},
        {"-[UIWindow rootViewController]", [&] { window->rootViewController(); }},
        {"-[UIWindow setRootViewController:]", [&] { window->setRootViewController(nullptr); }},
        {"-[UIViewController init]", [] { std::make_shared<ViewController>(); }},
        {"-[UIViewController view]", [&] { navigation->view(); }},
        {"-[UIViewController presentedViewController]", [&] { navigation->presentedViewController(); }},
        {"-[UIViewController presentViewController:animated:completion:]", [&] { navigation->present(nullptr); }},
        {"-[UIViewController dismissViewControllerAnimated:completion:]", [&] { navigation->dismissPresented(); }},
        {"-[UINavigationController pushViewController:animated:]", [&] { navigation->pushViewController(nullptr); }},
        {"-[UINavigationController popViewControllerAnimated:]", [&] { navigation->popViewController(); }},
        {"-[UINavigationController topViewController]", [&] { navigation->topViewController(); }},
        {"-[UIView initWithFrame:]", [] { View(); }},
        {"-[UIView addSubview:]", [&] { view->addSubview(std::shared_ptr<View>()); }},
        {"-[UIView setAlpha:]", [&] { view->setAlpha(0.5); }},
        {"-[UIView setUserInteractionEnabled:]", [&] { view->setUserInteractionEnabled(false); }},
        {"-[UIView invalidateIntrinsicContentSize]", [&] { view->invalidateIntrinsicContentSize(); }},
        {"-[UIView leadingAnchor]", [&] { view->leadingAnchor(); }},
        {"-[UIView window]", [&] { view->window(); }},
        {"-[UIView nextResponder]", [&] { view->nextResponder(); }},
        {"-[UIControl setEnabled:]", [&] { control->setEnabled(false); }},
        {"-[UIControl addTarget:action:forControlEvents:]",
         [&] { control->addTarget(view, "tapped:", ControlEvents::TouchUpInside); }},
        {"-[NSLayoutAnchor constraintEqualToAnchor:]", [&] { leading.constraintEqualToAnchor(leading); }},
        {"-[NSLayoutConstraint setActive:]", [&] { constraint->setActive(true); }},
        {"-[NSLayoutConstraint firstItem]", [&] { constraint->firstItem(); }},
        {"+[UIMenuSystem mainSystem]", [] { MenuSystem::main(); }},
        {"-[UIMenuBuilder menuForIdentifier:]", [&] { builder.menuForIdentifier(MenuIdentifier::Edit); }},
        {"-[UIMenuBuilder removeMenuForIdentifier:]", [&] { builder.removeMenuForIdentifier(MenuIdentifier::Edit); }},
        {"+[UIMenu menuWithTitle:image:identifier:options:children:]", [] { Menu::make({.title = "View"}); }},
        {"-[UIMenu children]", [&] { menu->children(); }},
        {"-[UIMenuElement title]", [&] { menu->title(); }},
        {"+[UICommand commandWithTitle:image:action:propertyList:alternates:]",
         [] { Command({.title = "Copy", .action = "copy:"}); }},
        {"+[UIKeyCommand commandWithTitle:image:action:input:modifierFlags:propertyList:alternates:]",
         [] { KeyCommand({.title = "Copy", .action = "copy:", .input = "c"}); }},
        {"-[UICommand action]", [&] { command->action(); }},
        {"-[UIKeyCommand input]", [&] { command->input(); }},
    };
    // Each iteration opens a fresh `ReportCapture`, so reports from one case never count toward
    // another.
    for (const auto& c : cases) {
        ReportCapture capture;
        // The test expects the harness to report the call as stopped on the other thread, rather
        // than running to completion.
        EXPECT_TRUE(harness::stoppedOnAnotherThread(c.call)) << c.expected;
        // The expected list holds exactly one text. A call that reports twice, reports nothing, or
        // reports under another method name fails the case.
        EXPECT_EQ(harness::reportedTexts(capture), std::vector{harness::mainThreadMisuse(c.expected)}) << c.expected;
    }
    // Nothing changed.
    EXPECT_EQ(app.connectedScenes(), std::vector<std::shared_ptr<Scene>>{scene});
    EXPECT_EQ(app.keyWindow(), window);
    // The state is still `Unattached`, although a case tried `setActivationState(Background)`; the
    // fixture never set a state on the main thread.
    EXPECT_EQ(scene->activationState(), SceneActivationState::Unattached);
    EXPECT_EQ(scene->windows(), std::vector{window});
    EXPECT_EQ(titlebar->titleVisibility(), TitlebarTitleVisibility::Visible);
    EXPECT_EQ(restrictions->minimumSize(), Size{});
    EXPECT_EQ(window->rootViewController(), navigation);
    // One controller means neither the `pushViewController(nullptr)` case nor the
    // `popViewController()` case changed the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(view->alpha(), 1.0);
    EXPECT_TRUE(view->isUserInteractionEnabled());
    // Zero counts every invalidation, so even a single `invalidateIntrinsicContentSize()` from
    // another thread would show here.
    EXPECT_EQ(view->intrinsicContentSizeInvalidationsForTesting(), 0);
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(constraint->isActive());
    // The builder still finds the same Edit menu object, so the `removeMenuForIdentifier(Edit)`
    // case left the tree alone.
    EXPECT_EQ(builder.menuForIdentifier(MenuIdentifier::Edit), menu);
}

// No fixture is used here: each case builds its objects afresh on the main thread. Only the final
// release moves to another thread, so any report can come only from a destructor.
TEST(MainThreadCheckerOnDestruction, ReportsViewsControllersAndScenesLetGoOnAnotherThread) {
    // The three expected texts name the dealloc entry per kind. Controls and windows have no text
    // of their own; their cases expect the view text.
    const std::string view = harness::mainThreadMisuse("-[UIView dealloc]");
    const std::string controller = harness::mainThreadMisuse("-[UIViewController dealloc]");
    const std::string scene = harness::mainThreadMisuse("-[UIScene dealloc]");
    const struct {
        const char* name;
        // `make` returns the only pointer the test keeps. Objects made inside the lambda stay
        // alive only through that returned object, so they are released together with it.
        std::function<std::shared_ptr<Object>()> make;
        std::vector<std::string> expected;
    } cases[] = {
        {"a view", [] { return std::make_shared<View>(); }, {view}},
        {"a control", [] { return std::make_shared<Control>(); }, {view}},
        {"a view with a subview, which goes with it",
         [] {
             // The inner view is held only by `outer`. Releasing `outer` releases both, which the
             // case expects as two view reports.
             auto outer = std::make_shared<View>();
             outer->addSubview(std::make_shared<View>());
             return outer;
         },
         {view, view}},
        {"a controller without its view", [] { return std::make_shared<ViewController>(); }, {controller}},
        {"a controller and its view",
         [] {
             auto loaded = std::make_shared<ViewController>();
             // Calling `view()` gives the controller a view. Without this call the case before
             // expects only the controller report.
             loaded->view();
             return loaded;
         },
         {controller, view}},
        {"a navigation controller and its child",
         [] {
             // The navigation controller is itself a controller, and its pushed child is another.
             // Neither view is ever requested, so the case expects two controller reports and no
             // view report.
             auto navigation = std::make_shared<NavigationController>();
             navigation->pushViewController(std::make_shared<ViewController>());
             return navigation;
         },
         {controller, controller}},
        {"a scene",
         [] { return std::make_shared<Scene>(std::make_shared<SceneSession>(SceneConfiguration{})); },
         {scene}},
        {"a window scene and its window",
         [] {
             auto windowScene = WindowScene::make();
             // The returned window pointer is dropped at once. The expected `{scene, view}` says
             // the scene keeps the window alive until the scene is released, and that the window
             // reports as a view.
             Window::makeForScene(windowScene);
             return windowScene;
         },
         {scene, view}},
    };
    // Each case runs twice. First it is released on another thread and must report exactly its
    // list, in any order. Then it is released on the main thread and must report nothing.
    for (const auto& c : cases) {
        {
            ReportCapture capture;
            std::shared_ptr<Object> object = c.make();
            // The last owner is dropped inside the other thread's lambda, so the destructors run
            // there. The reference capture lets `reset()` act on the test's own pointer rather
            // than a copy.
            harness::onAnotherThread([&] { object.reset(); });
            EXPECT_THAT(harness::reportedTexts(capture), testing::UnorderedElementsAreArray(c.expected)) << c.name;
        }
        {
            ReportCapture capture;
            // The temporary is made and released at once on the main thread. Any report at all
            // here fails the case.
            c.make().reset();
            EXPECT_TRUE(capture.reports().empty()) << c.name << " let go on the main thread";
        }
    }
}
