// The sign-in button view "GoogleSignInButton" as the host mounts it: what each property does to
// the SDK control, the container and its constraints, what is refused, and where presses go.

#include "platform/diagnostics/Report.h"
#include "platform/host/ComponentRegistry.h"
#include "platform/host/JavaScriptThread.h"
#include "tests/harness/BridgeCalls.h"
#include "tests/harness/SignInButtonKit.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using marbletoft::rurur_evidur_ovazoz::GoogleSignInButtonContainer;
using marbletoft::rurur_evidur_ovazoz::HybridGoogleSignInButton;
using platform::host::JsObject;
using platform::host::JsValue;
using platform::signin::SignInButton;
using platform::signin::SignInButtonColorScheme;
using platform::signin::SignInButtonStyle;
using platform::uikit::ControlEvents;
using platform::uikit::LayoutAttribute;
using platform::uikit::LayoutConstraint;
using platform::uikit::LayoutRelation;
using platform::uikit::Size;
using SetterCall = SignInButton::SetterCall;
using namespace harness;

namespace {

namespace generated = marbletoft::rurur_evidur_ovazoz::generated;

/// A button object that records which of its setters is called, in order. Main thread.
class RecordingButton : public generated::HybridGoogleSignInButtonSpec {
public:
    // Setter names in call order; the ordering test clears this after a mount, so only an update's
    // hand-overs remain.
    std::vector<std::string> calls;

    // The getters answer defaults because the tests only check which setters the generated
    // component view calls, never what they store.
    generated::GoogleSignInButtonColorScheme getColorScheme() override { return {}; }
    void setColorScheme(generated::GoogleSignInButtonColorScheme) override { calls.emplace_back("colorScheme"); }
    generated::GoogleSignInButtonNativeSize getSize() override { return {}; }
    void setSize(generated::GoogleSignInButtonNativeSize) override { calls.emplace_back("size"); }
    bool getDisabled() override { return false; }
    void setDisabled(bool) override { calls.emplace_back("disabled"); }
    std::optional<generated::GoogleSignInButtonContentAlignment> getContentAlignment() override { return {}; }
    void setContentAlignment(std::optional<generated::GoogleSignInButtonContentAlignment>) override {
        calls.emplace_back("contentAlignment");
    }
    // Answers a callback that does nothing, never an empty function.
    std::function<void()> getOnPress() override {
        return [] {};
    }
    void setOnPress(std::function<void()>) override { calls.emplace_back("onPress"); }
    std::shared_ptr<platform::uikit::View> view() override { return nullptr; } // shown nowhere
};

/// The real component of "GoogleSignInButton", with its props and the host's diffing, in front of
/// a recording object.
constexpr const char* kRecordingComponent = "RecordingGoogleSignInButton";
// Registered during static initialisation of this file; a test asserts the flag before mounting by
// name. Props go through the real "GoogleSignInButton" parser, so validation and diffing are the
// real ones, while makeView puts a RecordingButton behind the view.
const bool recordingComponentRegistered = platform::host::ComponentRegistry::registerComponent({
    .name = kRecordingComponent,
    .parseProps =
        [](const JsObject& given, const std::shared_ptr<const platform::host::Props>& previous) {
            // The real component is looked up each time props are parsed, not when this entry is
            // registered.
            return platform::host::ComponentRegistry::find("GoogleSignInButton")->parseProps(given, previous);
        },
    .makeView = []() -> std::shared_ptr<platform::host::ComponentView> {
        // Each view made gets its own RecordingButton, so every mount starts with an empty call
        // list.
        return std::make_shared<generated::GoogleSignInButtonComponentView>(std::make_shared<RecordingButton>());
    },
});

// Tests that mount kRecordingComponent reach its recording object through recording().
class GoogleSignInButtonView : public SignInButtonFixture {
protected:
    // The reference dynamic_cast throws std::bad_cast when the hybrid view is not a
    // RecordingButton, so call this only after mounting kRecordingComponent.
    RecordingButton& recording() const { return dynamic_cast<RecordingButton&>(*component()->hybridView()); }
};

/// What a constraint ties: "<first attribute> <relation> <second attribute or constant>".
std::string describe(const LayoutConstraint& constraint, const platform::uikit::View& control,
                     const platform::uikit::View& container) {
    // Gives an attribute the word used in the expected strings; NotAnAttribute and any unlisted
    // value print "none".
    auto attribute = [](LayoutAttribute a) {
        switch (a) {
        case LayoutAttribute::Leading: return "leading";
        case LayoutAttribute::Trailing: return "trailing";
        case LayoutAttribute::Width: return "width";
        case LayoutAttribute::Height: return "height";
        case LayoutAttribute::CenterX: return "centerX";
        case LayoutAttribute::CenterY: return "centerY";
        case LayoutAttribute::NotAnAttribute: break;
        }
        return "none";
    };
    // Names an item by comparing addresses with the two views passed in; a null or unrelated view
    // prints "other.".
    auto item = [&](const std::shared_ptr<platform::uikit::View>& view) {
        return view.get() == &control ? "control." : view.get() == &container ? "container." : "other.";
    };
    std::string text = item(constraint.firstItem()) + std::string(attribute(constraint.firstAttribute()));
    text += constraint.relation() == LayoutRelation::Equal ? " == " : " <= ";
    // With no second item the constant is the whole right side, truncated to int, e.g. the
    // control's fixed height reads "control.height == 48". With a second item, a nonzero constant
    // only appends " + constant", so an offset shows up but its value does not.
    if (constraint.secondItem())
        text += item(constraint.secondItem()) + std::string(attribute(constraint.secondAttribute()));
    else
        text += std::to_string(static_cast<int>(constraint.constant()));
    if (constraint.secondItem() && constraint.constant() != 0) text += " + constant";
    // Any priority other than required is flagged, so each expected string also asserts that the
    // constraint is required.
    if (constraint.priority() != platform::uikit::kLayoutPriorityRequired) text += " (not required)";
    return text;
}

} // namespace

TEST_F(GoogleSignInButtonView, GivenNoPropertyIsLightStandardCentredEnabledAndPressesReachNothing) {
    // No properties given: each property takes its default.
    mount({});
    ASSERT_TRUE(component());
    // The container, not the SDK control, is the component's content view; the control is its only
    // subview.
    EXPECT_EQ(component()->contentView(), button()->container());

    // Made as the container's creation says, then given the initial values once each.
    EXPECT_EQ(control().setterCallsForTesting(), (std::vector<SetterCall>{{"setColorScheme:", 1}, {"setStyle:", 0}}));
    EXPECT_EQ(control().colorScheme(), SignInButtonColorScheme::Light);
    EXPECT_EQ(control().style(), SignInButtonStyle::Standard);
    EXPECT_EQ(container().buttonStyle(), SignInButtonStyle::Standard);
    EXPECT_EQ(container().intrinsicContentSize(), (Size{230, 48}));
    // The mount invalidated the intrinsic size once; the size test counts up from the value found
    // after mounting.
    EXPECT_EQ(container().intrinsicContentSizeInvalidationsForTesting(), 1);
    EXPECT_TRUE(control().isEnabled());
    EXPECT_EQ(control().alpha(), 1.0);
    EXPECT_TRUE(container().isUserInteractionEnabled());
    // The control is placed by constraints, while the container keeps its autoresizing mask.
    EXPECT_FALSE(control().translatesAutoresizingMaskIntoConstraints());
    EXPECT_TRUE(container().translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(container().subviews(),
              (std::vector<std::shared_ptr<platform::uikit::View>>{container().signInButton()}));
    // Touch-up-inside goes to the container's handlePress, so the container decides where a press
    // is forwarded.
    EXPECT_EQ(control().actionsForTarget(button()->container(), ControlEvents::TouchUpInside),
              std::vector<std::string>{"handlePress"});

    // Container constraints are listed before the control's own, and the expectation is an ordered
    // vector, so this order matters.
    std::vector<std::string> installed;
    for (const auto& constraint : container().constraints())
        installed.push_back(describe(*constraint, control(), container()));
    for (const auto& constraint : control().constraints())
        installed.push_back(describe(*constraint, control(), container()));
    EXPECT_EQ(installed, (std::vector<std::string>{
                             "control.centerY == container.centerY",
                             "control.width <= container.width",
                             "control.height <= container.height",
                             "control.centerX == container.centerX",
                             "control.height == 48",
                         }));
    // Exactly one horizontal placement is active, and it is the one the container keeps; by
    // default it centres the control.
    ASSERT_EQ(horizontalPlacements().size(), 1u);
    EXPECT_EQ(horizontalPlacements()[0], container().horizontalConstraint());

    // tapForTesting answers whether the control took the tap.
    EXPECT_TRUE(control().tapForTesting()); // taken, and the callback that does nothing runs
    // An alignment never given reads back as center.
    EXPECT_EQ(button()->getContentAlignment(),
              marbletoft::rurur_evidur_ovazoz::generated::GoogleSignInButtonContentAlignment::center);
}

TEST_F(GoogleSignInButtonView, SizesGiveTheirIntrinsicSizesAndInvalidateItEachTime) {
    mount({});
    // Each style is the integer that the SDK's setStyle: receives. The table ends on "standard"
    // after "icon", so returning to the default is also checked as a change.
    const struct {
        const char* size;
        int style;
        Size intrinsic;
    } cases[] = {
        {"wide", 1, {312, 48}},
        {"icon", 2, {48, 48}},
        {"standard", 0, {230, 48}},
    };
    // Starts from the mount's count; each update must add exactly one invalidation.
    int invalidations = container().intrinsicContentSizeInvalidationsForTesting();
    for (const auto& c : cases) {
        update({{"size", text(c.size)}});
        EXPECT_EQ(container().buttonStyle(), static_cast<SignInButtonStyle>(c.style)) << c.size;
        EXPECT_EQ(control().setterCallsForTesting().back(), (SetterCall{"setStyle:", c.style})) << c.size;
        EXPECT_EQ(container().intrinsicContentSize(), c.intrinsic) << c.size;
        EXPECT_EQ(container().intrinsicContentSizeInvalidationsForTesting(), ++invalidations) << c.size;
    }
}

TEST_F(GoogleSignInButtonView, AlignmentKeepsExactlyOneHorizontalConstraintActive) {
    mount({});
    // The undefined case comes last, after trailing, so removing an alignment must bring back
    // centring.
    const struct {
        const char* name;
        JsValue alignment;
        std::string placement;
    } cases[] = {
        {"leading", text("leading"), "control.leading == container.leading"},
        {"trailing", text("trailing"), "control.trailing == container.trailing"},
        {"undefined", JsValue::undefined(), "control.centerX == container.centerX"},
    };
    for (const auto& c : cases) {
        // Captured before the update, so the test can check that the replaced constraint was
        // deactivated rather than left active beside the new one.
        const auto previous = container().horizontalConstraint();
        update({{"contentAlignment", c.alignment}});
        // Asserted rather than expected: indexing the placements below needs exactly one.
        const auto placements = horizontalPlacements();
        ASSERT_EQ(placements.size(), 1u) << c.name;
        EXPECT_EQ(describe(*placements[0], control(), container()), c.placement) << c.name;
        EXPECT_EQ(placements[0], container().horizontalConstraint()) << c.name;
        EXPECT_FALSE(previous->isActive()) << c.name;
    }
}

TEST_F(GoogleSignInButtonView, DisabledTakesNoPressesEvenADirectOneUntilEnabledAgain) {
    CountingFunction onPress;
    mount({{"onPress", onPress.wrapped()}});

    // Disabling dims the control to alpha 0.55 and turns off interaction on both the control and
    // the container.
    update({{"disabled", JsValue::boolean(true)}});
    EXPECT_FALSE(control().isEnabled());
    EXPECT_EQ(control().alpha(), 0.55);
    EXPECT_FALSE(container().isUserInteractionEnabled());
    EXPECT_FALSE(control().tapForTesting());
    // Calling handlePress directly skips the control's enabled check, yet must still not reach
    // onPress.
    container().handlePress();
    // settle lets anything posted to the JavaScript thread run before counting.
    settle();
    EXPECT_EQ(onPress.count(), 0);

    update({{"disabled", JsValue::boolean(false)}});
    EXPECT_TRUE(control().isEnabled());
    EXPECT_EQ(control().alpha(), 1.0);
    EXPECT_TRUE(container().isUserInteractionEnabled());
    EXPECT_TRUE(control().tapForTesting());
    settle();
    // A count of 1 after the one enabled tap shows that the disabled presses were dropped, not
    // queued.
    EXPECT_EQ(onPress.count(), 1);
}

// The expectations pin dark to setColorScheme: 0 and light to 1.
TEST_F(GoogleSignInButtonView, ColourSchemesReachTheSdkInItsReversedNumbering) {
    mount({{"colorScheme", text("dark")}});
    EXPECT_EQ(control().colorScheme(), SignInButtonColorScheme::Dark);
    EXPECT_EQ(control().setterCallsForTesting().back(), (SetterCall{"setColorScheme:", 0}));
    update({{"colorScheme", text("light")}});
    EXPECT_EQ(control().colorScheme(), SignInButtonColorScheme::Light);
    EXPECT_EQ(control().setterCallsForTesting().back(), (SetterCall{"setColorScheme:", 1}));
}

TEST_F(GoogleSignInButtonView, RefusedValuesChangeNothing) {
    // Mounted with values that are not defaults, so a refusal that reset anything would be
    // visible.
    mount({{"colorScheme", text("dark")}, {"size", text("wide")}, {"contentAlignment", text("leading")}});
    const auto callsBefore = control().setterCallsForTesting();
    const auto placementBefore = container().horizontalConstraint();
    const struct {
        const char* property;
        JsValue value;
        std::string refusal;
    } cases[] = {
        {"colorScheme", text("Dark"), "Cannot convert \"Dark\" to enum GoogleSignInButtonColorScheme - invalid value!"},
        {"size", text("large"), "Cannot convert \"large\" to enum GoogleSignInButtonNativeSize - invalid value!"},
        {"contentAlignment", JsValue::null(), "contentAlignment must be a string or undefined, got null"},
        {"contentAlignment", text("centre"),
         "Cannot convert \"centre\" to enum GoogleSignInButtonContentAlignment - invalid value!"},
    };
    for (const auto& c : cases) {
        // Given beside a valid change, which is refused with it.
        EXPECT_EQ(refusalOf({{"disabled", JsValue::boolean(true)}, {c.property, c.value}}), c.refusal) << c.property;
        // A refused batch calls no setter on the SDK control, including the setter for the valid
        // "disabled" beside it.
        EXPECT_EQ(control().setterCallsForTesting(), callsBefore) << c.property;
        EXPECT_EQ(container().horizontalConstraint(), placementBefore) << c.property;
        EXPECT_TRUE(control().isEnabled()) << c.property;
        // The object's getters still answer the mounted values after each refusal.
        EXPECT_EQ(button()->getColorScheme(),
                  marbletoft::rurur_evidur_ovazoz::generated::GoogleSignInButtonColorScheme::dark);
        EXPECT_EQ(button()->getSize(), marbletoft::rurur_evidur_ovazoz::generated::GoogleSignInButtonNativeSize::wide);
    }
    // The refused values were never taken: giving the last good ones again changes nothing.
    update({{"colorScheme", text("dark")}, {"size", text("wide")}});
    EXPECT_EQ(control().setterCallsForTesting(), callsBefore);
}

TEST_F(GoogleSignInButtonView, OnlyPropertiesThatDifferFromTheLastOnesTakenAreApplied) {
    mount({{"colorScheme", text("dark")}});
    const auto callsBefore = control().setterCallsForTesting();
    const auto placementBefore = container().horizontalConstraint();
    // colorScheme equals the last value taken, so it must not reach the SDK again.
    update({{"colorScheme", text("dark")}, {"contentAlignment", JsValue::undefined()}});
    EXPECT_EQ(control().setterCallsForTesting(), callsBefore);
    // "contentAlignment" was never given, so undefined is a change of its own.
    EXPECT_NE(container().horizontalConstraint(), placementBefore);
    const auto placementNow = container().horizontalConstraint();
    // A second undefined equals the last one taken, so the constraint is not replaced.
    update({{"contentAlignment", JsValue::undefined()}});
    EXPECT_EQ(container().horizontalConstraint(), placementNow);
}

TEST_F(GoogleSignInButtonView, TheHostHandsChangedPropertiesOverInTheOrderTheViewDeclaresThem) {
    ASSERT_TRUE(recordingComponentRegistered);
    CountingFunction onPress;
    CountingFunction newOnPress;
    // The order in which the view declares its properties, which is the order of hand-over
    // whatever order they are given in.
    const std::vector<std::string> allFive = {"colorScheme", "size", "disabled", "contentAlignment", "onPress"};
    const struct {
        const char* name;
        JsObject mounted;
        std::optional<JsObject> updated;
        std::vector<std::string> handedOver; // by the update, or by the mount when there is none
    } cases[] = {
        {"a mount that gives all five, the last first",
         {{"onPress", onPress.wrapped()},
          {"contentAlignment", text("leading")},
          {"disabled", JsValue::boolean(true)},
          {"size", text("wide")},
          {"colorScheme", text("dark")}},
         std::nullopt,
         allFive},
        {"an update that changes all five, in another order",
         {},
         JsObject{{"disabled", JsValue::boolean(true)},
                  {"onPress", onPress.wrapped()},
                  {"colorScheme", text("dark")},
                  {"contentAlignment", text("trailing")},
                  {"size", text("icon")}},
         allFive},
        {"an update that changes three and gives one as it was",
         {{"colorScheme", text("dark")}, {"onPress", onPress.wrapped()}},
         JsObject{{"onPress", newOnPress.wrapped()},
                  {"colorScheme", text("dark")},
                  {"contentAlignment", text("trailing")},
                  {"size", text("icon")}},
         {"size", "contentAlignment", "onPress"}},
    };
    // Each case mounts a fresh recording view, so earlier cases leave no calls behind.
    for (const auto& c : cases) {
        mount(c.mounted, kRecordingComponent);
        if (c.updated) {
            // Clears the mount's hand-overs so that only the update's are compared.
            recording().calls.clear();
            update(*c.updated);
        }
        // In the third case colorScheme is unchanged and disabled is never given, so neither is
        // handed over; a different onPress function counts as a change.
        EXPECT_EQ(recording().calls, c.handedOver) << c.name;
    }
}

TEST_F(GoogleSignInButtonView, PressesAfterOnPressGoToTheNewestCallbackOnceOnTheJavaScriptThread) {
    CountingFunction first;
    CountingFunction second;
    mount({{"onPress", first.wrapped()}});
    EXPECT_TRUE(control().tapForTesting());
    settle();
    EXPECT_EQ(first.count(), 1);

    update({{"onPress", second.wrapped()}});
    EXPECT_TRUE(control().tapForTesting());
    EXPECT_TRUE(control().tapForTesting());
    settle();
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 2);
    // Neither callback ran off the JavaScript thread.
    EXPECT_EQ(*first.offThread + *second.offThread, 0);
}

TEST_F(GoogleSignInButtonView, APressDoesNotWaitForTheJavaScriptSide) {
    CountingFunction onPress;
    mount({{"onPress", onPress.wrapped()}});
    // The JavaScript thread is busy until the press has returned on the main thread.
    std::promise<void> pressed;
    // Blocks the JavaScript thread until the press has returned; if the press waited for that
    // thread, tapForTesting would never return.
    platform::host::JavaScriptThread::shared().post([done = pressed.get_future().share()] { done.wait(); });
    EXPECT_TRUE(control().tapForTesting());
    // The call to onPress is queued behind the blocking task, so it has not run yet.
    EXPECT_EQ(onPress.count(), 0);
    pressed.set_value();
    settle();
    EXPECT_EQ(onPress.count(), 1);
}

TEST_F(GoogleSignInButtonView, EachMountGetsANewButtonObjectNeverAnotherMountsOne) {
    mount({});
    const auto firstComponent = component();
    // A weak pointer, so that the test itself does not keep the first button alive.
    const std::weak_ptr<HybridGoogleSignInButton> firstButton = button();
    // The unmount runs on the JavaScript thread; settle then lets the teardown finish before
    // mounting again.
    harness::onJavaScriptThread([&] { tree_.unmount(tag_); });
    settle();
    mount({});
    EXPECT_NE(component(), firstComponent);
    // lock() yields null if the first button was freed, which still differs from the new button.
    EXPECT_NE(button(), firstButton.lock());
}

TEST(GoogleSignInButtonObject, ForwardsPressesWeaklyUntilOnPressIsFirstSet) {
    std::shared_ptr<HybridGoogleSignInButton> button = HybridGoogleSignInButton::make();
    const std::shared_ptr<GoogleSignInButtonContainer> container = button->container();
    const std::weak_ptr<HybridGoogleSignInButton> weakButton = button;
    // Before onPress is set, the container reaches the object through a weak reference only.
    container->handlePress(); // reaches the object's callback that does nothing

    button.reset();
    EXPECT_TRUE(weakButton.expired()) << "the container kept the object alive";
    container->handlePress(); // the object is gone: nothing
    // The tap is still taken after the object is gone; the press is dropped without reaching
    // anything.
    EXPECT_TRUE(container->signInButton()->tapForTesting());
}

TEST(GoogleSignInButtonObject, OnceOnPressIsSetTheContainerHoldsTheCallbackItself) {
    std::shared_ptr<HybridGoogleSignInButton> button = HybridGoogleSignInButton::make();
    const std::shared_ptr<GoogleSignInButtonContainer> container = button->container();
    int calls = 0;
    // Setting onPress hands the callback to the container itself, so it outlives the object.
    button->setOnPress([&] { ++calls; });
    button.reset();
    container->handlePress();
    // The press reaches the callback even though the object was released.
    EXPECT_EQ(calls, 1);
}

TEST(GoogleSignInButtonContainerArchive, DecodingOneStopsWithTheMessage) {
    // Captures the reports made while the container is decoded.
    platform::diagnostics::ReportCapture capture;
    // Decoding a container from a coder reports a fatal message and then throws FatalStop, so no
    // container is ever made this way.
    EXPECT_THROW(std::make_shared<GoogleSignInButtonContainer>(platform::uikit::Coder{}),
                 platform::diagnostics::FatalStop);
    ASSERT_EQ(capture.reports().size(), 1u);
    EXPECT_EQ(capture.reports()[0].severity, platform::diagnostics::Severity::Fatal);
    EXPECT_EQ(capture.reports()[0].text, "init(coder:) has not been implemented");
}
