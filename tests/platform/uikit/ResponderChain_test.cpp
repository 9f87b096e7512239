/*
 * These tests cover how actions travel through the responder chain of a key window: from the first
 * responder, through views, controllers, window and scene, to the application and its delegate.
 * They also cover what happens when a target is given or no window is key. Further tests pin down
 * that only one window is key across all scenes, and that a new root controller replaces the old
 * view. They check that a controller presents one controller at a time without forming loops, and
 * that a view never holds itself or an ancestor.
 */
#include "platform/diagnostics/Report.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/WindowScene.h"
#include "tests/platform/uikit/UIKitTesting.h"

#include <gtest/gtest.h>

using namespace platform::uikit;
using uikit_test::RecordingResponder;

namespace {

// This delegate takes the actions passed to its inherited constructor and records each one it
// receives.
class RecordingDelegate : public RecordingResponder<>, public ApplicationDelegate {
public:
    using RecordingResponder::RecordingResponder;
};

} // namespace

/// A key window with a text field, first responder, in its root controller's view.
class ResponderChain : public uikit_test::ApplicationResetFixture {
protected:
    // The delegate is set first so the chain ends at it. The field becomes first responder inside
    // the controller's view before the window is made key.
    ResponderChain() {
        application().setDelegate(delegate);
        application().connectSceneForTesting(scene);
        window->setRootViewController(controller);
        controller->view()->addSubview(field);
        field->becomeFirstResponder();
        window->makeKeyAndVisible();
    }

    // The delegate takes `copy:` and `paste:`, the controller only `paste:`. So `paste:` stops at
    // the controller, while `copy:` travels on to the delegate.
    std::shared_ptr<RecordingDelegate> delegate =
        std::make_shared<RecordingDelegate>(std::set<std::string, std::less<>>{"copy:", "paste:"});
    std::shared_ptr<WindowScene> scene = WindowScene::make();
    std::shared_ptr<Window> window = Window::makeForScene(scene);
    std::shared_ptr<RecordingResponder<ViewController>> controller =
        std::make_shared<RecordingResponder<ViewController>>(std::set<std::string, std::less<>>{"paste:"});
    std::shared_ptr<View> field = std::make_shared<View>();
};

TEST_F(ResponderChain, RunsFromTheFirstResponderThroughControllerWindowSceneAndApplicationToTheDelegate) {
    std::vector<const Responder*> chain;
    // The walk follows `nextResponder()` until it yields null, so the delegate must be the chain's
    // last link.
    for (std::shared_ptr<Responder> responder = field; responder; responder = responder->nextResponder())
        chain.push_back(responder.get());
    // The controller's view sits between the field and the controller, and the scene between the
    // window and the application.
    const std::vector<const Responder*> expected{field.get(), controller->view().get(), controller.get(), window.get(),
                                                 scene.get(), &application(),           delegate.get()};
    EXPECT_EQ(chain, expected);
}

TEST_F(ResponderChain, DeliversAnActionToTheFirstResponderThatImplementsIt) {
    // Any shared object serves as sender; it is compared by pointer on receipt.
    const auto sender = std::make_shared<int>(1);
    EXPECT_TRUE(application().sendAction("paste:", nullptr, sender));
    EXPECT_TRUE(application().sendAction("copy:", nullptr, nullptr));
    // `cut:` is taken by nobody in the chain, so the send reports false.
    EXPECT_FALSE(application().sendAction("cut:", nullptr, nullptr));

    ASSERT_EQ(controller->received.size(), 1u);
    EXPECT_EQ(controller->received[0].selector, "paste:");
    EXPECT_EQ(controller->received[0].sender, sender);
    ASSERT_EQ(delegate->received.size(), 1u) << "paste: stopped at the controller";
    EXPECT_EQ(delegate->received[0].selector, "copy:");
}

TEST_F(ResponderChain, SendsToAGivenTargetOnlyWhenItImplementsTheAction) {
    // With an explicit target there is no fallback to the chain. The controller lacks `copy:`, so
    // the second send fails and the delegate still has only one receipt.
    EXPECT_TRUE(application().sendAction("copy:", delegate, nullptr));
    EXPECT_FALSE(application().sendAction("copy:", controller, nullptr));
    EXPECT_EQ(delegate->received.size(), 1u);
    EXPECT_TRUE(controller->received.empty());
}

TEST_F(ResponderChain, StartsAtTheApplicationWhenNoWindowIsKey) {
    // Once no window is key, the search starts at the application. So `paste:` skips the
    // controller and goes to the delegate.
    application().disconnectAllScenesForTesting();
    EXPECT_FALSE(application().keyWindow());
    EXPECT_TRUE(application().sendAction("paste:", nullptr, nullptr));
    EXPECT_TRUE(controller->received.empty());
    EXPECT_EQ(delegate->received.size(), 1u);
}

TEST_F(ResponderChain, OneWindowOfTheApplicationIsKeyAtATime) {
    // Windows created in another scene start hidden and not key; creating them does not take key
    // status from `window`.
    const auto otherScene = WindowScene::make();
    application().connectSceneForTesting(otherScene);
    const auto other = Window::makeForScene(otherScene);
    const auto second = Window::makeForScene(otherScene);
    EXPECT_EQ(otherScene->windows(), (std::vector{other, second}));
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(scene->keyWindow(), window);
    EXPECT_FALSE(otherScene->keyWindow());
    EXPECT_TRUE(other->isHidden());

    // Making a window of the other scene key removes key status from `window` in the first scene.
    // Key status is held application-wide, not per scene.
    second->makeKeyWindow();
    EXPECT_FALSE(window->isKeyWindow());
    EXPECT_FALSE(scene->keyWindow());
    EXPECT_EQ(otherScene->keyWindow(), second);
    EXPECT_EQ(application().keyWindow(), second);
}

TEST_F(ResponderChain, ANewRootViewControllerTakesThePlaceOfTheOldOnesView) {
    const auto replacement = std::make_shared<ViewController>();
    // The new controller's view becomes the window's only subview. The old view is detached, so
    // the field, still inside it, no longer has a window.
    window->setRootViewController(replacement);
    EXPECT_EQ(window->subviews(), std::vector{replacement->view()});
    EXPECT_FALSE(controller->view()->superview());
    EXPECT_FALSE(field->window());
    EXPECT_EQ(replacement->view()->window(), window);
}

// A second `present` while one controller is shown reports "already presented" and changes
// nothing. After a dismissal, presenting works again. A presented controller's next responder is
// its presenter.
TEST(ViewControllers, PresentOneControllerAtATimeAndPassActionsToThePresenter) {
    platform::diagnostics::ReportCapture capture;
    const auto presenter = std::make_shared<ViewController>();
    const auto first = std::make_shared<ViewController>();
    const auto second = std::make_shared<ViewController>();

    presenter->present(first);
    EXPECT_EQ(presenter->presentedViewController(), first);
    EXPECT_EQ(first->presentingViewController(), presenter);
    EXPECT_EQ(first->nextResponder(), presenter);

    presenter->present(second);
    EXPECT_TRUE(capture.contains("already presented"));
    EXPECT_EQ(presenter->presentedViewController(), first);
    EXPECT_FALSE(second->presentingViewController());

    presenter->dismissPresented();
    EXPECT_FALSE(presenter->presentedViewController());
    EXPECT_FALSE(first->presentingViewController());
    presenter->present(second);
    EXPECT_EQ(presenter->presentedViewController(), second);
}

TEST(ViewControllers, StayPresentedWhileBeingDismissedUntilTheDismissalEnds) {
    const auto presenter = std::make_shared<ViewController>();
    const auto presented = std::make_shared<ViewController>();
    presenter->present(presented);

    // Beginning a dismissal keeps the presented controller in place with `isBeingDismissed()` set;
    // only `dismissPresented()` clears both.
    presenter->beginDismissingPresented();
    EXPECT_EQ(presenter->presentedViewController(), presented);
    EXPECT_TRUE(presented->isBeingDismissed());

    presenter->dismissPresented();
    EXPECT_FALSE(presenter->presentedViewController());
    EXPECT_FALSE(presented->isBeingDismissed());
}

// Children pushed on a navigation controller are its children, not presented controllers. Their
// parent and next responder is the navigation controller, and the root child cannot be popped.
TEST(ViewControllers, ANavigationControllerHoldsItsChildrenWithoutPresentingThem) {
    const auto navigation = std::make_shared<NavigationController>();
    const auto root = std::make_shared<ViewController>();
    const auto detail = std::make_shared<ViewController>();
    navigation->pushViewController(root);
    navigation->pushViewController(detail);

    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{root, detail}));
    EXPECT_EQ(navigation->topViewController(), detail);
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_EQ(detail->parentViewController(), navigation);
    EXPECT_EQ(detail->nextResponder(), navigation);

    EXPECT_EQ(navigation->popViewController(), detail);
    EXPECT_FALSE(navigation->popViewController()) << "the root controller stays";
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST(ViewControllers, RefuseToPresentAControllerOfTheirOwnPresentationChain) {
    platform::diagnostics::ReportCapture capture;
    const auto root = std::make_shared<ViewController>();
    const auto presented = std::make_shared<ViewController>();
    root->present(presented);

    // Presenting the root from its own presented controller would close a loop.
    // `root->present(root)` may be refused either as a loop or because `root` already presents,
    // hence the either-or check on the report.
    presented->present(root);
    root->present(root);
    EXPECT_FALSE(presented->presentedViewController()) << "the chain must stay a chain, not a loop";
    EXPECT_EQ(root->presentedViewController(), presented);
    EXPECT_TRUE(capture.contains("already in the presentation chain") || capture.contains("already presented"));
}

TEST(Views, RefuseToHoldThemselvesOrAViewThatContainsThem) {
    platform::diagnostics::ReportCapture capture;
    const auto outer = std::make_shared<View>();
    const auto inner = std::make_shared<View>();
    outer->addSubview(inner);

    // Adding the outer view to the inner one would make a cycle, and adding a view to itself is
    // the shortest cycle. Both are refused, and the hierarchy stays as it was.
    inner->addSubview(outer);
    inner->addSubview(inner);
    EXPECT_TRUE(inner->subviews().empty());
    EXPECT_EQ(inner->superview(), outer);
    EXPECT_FALSE(outer->superview());
    EXPECT_TRUE(capture.contains("inside itself"));
}
