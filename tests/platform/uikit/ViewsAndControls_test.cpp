// Views, controls and their constraints: what the stand-in keeps and how a tap reaches a target.

#include "platform/diagnostics/Report.h"
#include "platform/uikit/Control.h"
#include "platform/uikit/LayoutConstraint.h"
#include "platform/uikit/View.h"
#include "tests/platform/uikit/UIKitTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform::uikit;
using platform::diagnostics::ReportCapture;
using uikit_test::RecordingResponder;

TEST(Views, StartWithTheirFrameFullyOpaqueTakingTouchesAndWithoutAnIntrinsicSize) {
    const auto view = std::make_shared<View>(Rect{{1, 2}, {30, 40}});
    EXPECT_EQ(view->frame(), (Rect{{1, 2}, {30, 40}}));
    EXPECT_EQ(view->alpha(), 1.0);
    EXPECT_TRUE(view->isUserInteractionEnabled());
    EXPECT_TRUE(view->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(view->intrinsicContentSize(), (Size{kViewNoIntrinsicMetric, kViewNoIntrinsicMetric}));

    // A decoded view takes its frame from the coder's "frame" entry, so here origin (5, 6) and
    // size (7, 8) come through unchanged.
    const auto decoded = std::make_shared<View>(Coder({{"frame", Rect{{5, 6}, {7, 8}}}}));
    EXPECT_EQ(decoded->frame(), (Rect{{5, 6}, {7, 8}}));
}

TEST(Views, CountEachInvalidationOfTheirIntrinsicSize) {
    const auto view = std::make_shared<View>();
    view->invalidateIntrinsicContentSize();
    view->invalidateIntrinsicContentSize();
    // Each call is counted on its own: two calls in a row give 2, not 1.
    EXPECT_EQ(view->intrinsicContentSizeInvalidationsForTesting(), 2);
}

TEST(Views, TakeNoTouchesWhileTheyOrASuperviewHaveUserInteractionOff) {
    const auto outer = std::make_shared<View>();
    const auto inner = std::make_shared<View>();
    outer->addSubview(inner);
    EXPECT_TRUE(inner->receivesTouches());
    outer->setUserInteractionEnabled(false);
    // Whether a view receives touches depends on its own flag and on every superview's flag.
    EXPECT_FALSE(inner->receivesTouches());
    // Turning the superview off leaves the inner view's own flag at true, so the superview's
    // setting is not copied down to its subviews.
    EXPECT_TRUE(inner->isUserInteractionEnabled());
    outer->setUserInteractionEnabled(true);
    inner->setUserInteractionEnabled(false);
    EXPECT_FALSE(inner->receivesTouches());
    // In the reverse case the outer view still receives touches, so a subview's flag has no effect
    // on its superview.
    EXPECT_TRUE(outer->receivesTouches());
}

/// A control inside a superview, with a target for touch-up-inside.
class Controls : public testing::Test {
protected:
    // The control is placed in a superview so that the superview's interaction flag can block
    // taps. The target is registered for "tapped:" on touch-up-inside only.
    Controls() {
        superview->addSubview(control);
        control->addTarget(target, "tapped:", ControlEvents::TouchUpInside);
    }

    std::shared_ptr<View> superview = std::make_shared<View>();
    std::shared_ptr<Control> control = std::make_shared<Control>();
    // The recorder takes only "tapped:"; any other selector falls through to the base responder.
    std::shared_ptr<RecordingResponder<>> target =
        std::make_shared<RecordingResponder<>>(std::set<std::string, std::less<>>{"tapped:"});
};

TEST_F(Controls, SendATappedActionToTheirTargetWithThemselvesAsSender) {
    EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(control->actionsForTarget(target, ControlEvents::TouchUpInside), std::vector<std::string>{"tapped:"});
    // The result says whether the control took the tap. The action then reaches the target before
    // this call returns, since `received` holds one entry right after it.
    EXPECT_TRUE(control->tapForTesting());
    ASSERT_EQ(target->received.size(), 1u);
    EXPECT_EQ(target->received[0].selector, "tapped:");
    EXPECT_EQ(target->received[0].sender, control);
}

TEST_F(Controls, TakeNoTapWhileDisabledOrWithoutUserInteractionHereOrAbove) {
    const struct {
        const char* name;
        std::function<void()> setUp;
    } cases[] = {
        {"disabled", [&] { control->setEnabled(false); }},
        {"user interaction off on the control", [&] { control->setUserInteractionEnabled(false); }},
        {"user interaction off on the superview", [&] { superview->setUserInteractionEnabled(false); }},
    };
    for (const auto& c : cases) {
        // Each case starts with all three flags back on, so it tests only its own change. Without
        // this reset, the earlier "disabled" case would make the later cases pass for the wrong
        // reason.
        control->setEnabled(true);
        control->setUserInteractionEnabled(true);
        superview->setUserInteractionEnabled(true);
        c.setUp();
        EXPECT_FALSE(control->tapForTesting()) << c.name;
        EXPECT_TRUE(target->received.empty()) << c.name;
    }
    // Sending the actions directly ignores the control's state, as on the platform.
    control->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    // After the loop the superview's interaction is still off, yet this direct send still reaches
    // the target once.
    EXPECT_EQ(target->received.size(), 1u);
}

TEST_F(Controls, HoldTheirTargetsWeakly) {
    const std::weak_ptr<RecordingResponder<>> gone = target;
    // The fixture held the only strong reference, so resetting it expires the weak pointer: the
    // control kept its target only weakly.
    target.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(control->tapForTesting()); // taken, and sent to nobody
}

/// A container holding a child, as a view places a subview with constraints.
class Constraints : public testing::Test {
protected:
    Constraints() { container->addSubview(child); }

    std::shared_ptr<View> container = std::make_shared<View>();
    std::shared_ptr<View> child = std::make_shared<View>();
};

TEST_F(Constraints, AreMadeInactiveAndRequiredFromTheAnchorsTheyName) {
    // A constraint made from anchors starts inactive, with constant 0 and required priority, and
    // names the caller's view as its first item.
    const auto equal = child->leadingAnchor().constraintEqualToAnchor(container->leadingAnchor());
    EXPECT_FALSE(equal->isActive());
    EXPECT_EQ(equal->firstItem(), child);
    EXPECT_EQ(equal->firstAttribute(), LayoutAttribute::Leading);
    EXPECT_EQ(equal->relation(), LayoutRelation::Equal);
    EXPECT_EQ(equal->secondItem(), container);
    EXPECT_EQ(equal->secondAttribute(), LayoutAttribute::Leading);
    EXPECT_EQ(equal->constant(), 0);
    EXPECT_EQ(equal->priority(), kLayoutPriorityRequired);

    const auto atMost = child->widthAnchor().constraintLessThanOrEqualToAnchor(container->widthAnchor());
    EXPECT_EQ(atMost->relation(), LayoutRelation::LessThanOrEqual);

    const auto constant = child->heightAnchor().constraintEqualToConstant(48);
    // A constant constraint has no second item, and its second attribute is NotAnAttribute.
    EXPECT_FALSE(constant->secondItem());
    EXPECT_EQ(constant->secondAttribute(), LayoutAttribute::NotAnAttribute);
    EXPECT_EQ(constant->constant(), 48);
}

TEST_F(Constraints, AreInstalledOnTheNearestCommonAncestorWhileActive) {
    const auto centreY = child->centerYAnchor().constraintEqualToAnchor(container->centerYAnchor());
    const auto height = child->heightAnchor().constraintEqualToConstant(48);
    const auto centreX = child->centerXAnchor().constraintEqualToAnchor(container->centerXAnchor());
    // Constraints between the child and the container are installed on the container, which is
    // their nearest common ancestor. A constraint that names only the child is installed on the
    // child. Each view keeps its constraints in activation order.
    LayoutConstraint::activateConstraints({centreY, height, centreX});

    EXPECT_TRUE(centreY->isActive() && height->isActive() && centreX->isActive());
    EXPECT_EQ(container->constraints(), (std::vector{centreY, centreX}));
    EXPECT_EQ(child->constraints(), std::vector{height});
    EXPECT_EQ(child->constraintsAffectingLayoutForAxis(LayoutAxis::Horizontal), std::vector{centreX});
    // For the child, its own installed height constraint comes first, followed by the container's
    // centreY constraint.
    EXPECT_EQ(child->constraintsAffectingLayoutForAxis(LayoutAxis::Vertical), (std::vector{height, centreY}));
    EXPECT_EQ(container->constraintsAffectingLayoutForAxis(LayoutAxis::Horizontal), std::vector{centreX});

    // Deactivating a constraint removes it from the view it was installed on.
    LayoutConstraint::deactivateConstraints({centreX});
    EXPECT_FALSE(centreX->isActive());
    EXPECT_TRUE(child->constraintsAffectingLayoutForAxis(LayoutAxis::Horizontal).empty());
    centreY->setActive(false);
    EXPECT_TRUE(container->constraints().empty());
}

TEST_F(Constraints, BetweenViewsWithoutACommonAncestorAreAFatalErrorAndStayInactive) {
    // The capture collects reports, so the test can check the fatal message text.
    ReportCapture capture;
    const auto stranger = std::make_shared<View>();
    const auto constraint = child->leadingAnchor().constraintEqualToAnchor(stranger->leadingAnchor());
    // Activating a constraint whose views share no ancestor reports a fatal error and throws
    // FatalStop. It does not install the constraint.
    EXPECT_THROW(constraint->setActive(true), platform::diagnostics::FatalStop);
    EXPECT_FALSE(constraint->isActive());
    EXPECT_TRUE(capture.contains("no common ancestor"));
}
