// The sign-in button's object reference ("hybridRef"): when the host hands it over, and what a
// read or a write through it does, on the JavaScript thread, while UIKit is touched only on the
// main thread.

#include "platform/diagnostics/Report.h"
#include "platform/host/JavaScriptThread.h"
#include "tests/harness/BridgeCalls.h"
#include "tests/harness/SignInButtonKit.h"

#include <cstddef>

using marbletoft::rurur_evidur_ovazoz::GoogleSignInButtonContainer;
using marbletoft::rurur_evidur_ovazoz::HybridGoogleSignInButton;
using platform::bridge::getProperty;
using platform::bridge::setProperty;
using platform::diagnostics::ReportCapture;
using platform::host::JavaScriptThread;
using platform::host::JsObject;
using platform::host::JsValue;
using platform::signin::SignInButton;
using platform::uikit::LayoutAttribute;
using SetterCall = SignInButton::SetterCall;
using namespace harness;

namespace {

// Tests the object reference that the sign-in button view hands to JavaScript through its
// hybridRef prop. mountWithReference mounts the view with a catching callback and returns the
// single reference caught. withMainThreadStill runs work on the JavaScript thread and waits for
// it, so writes made there can be read back before the main thread applies anything. The tests
// show when the reference is handed over, and that its five properties read and write under their
// own names. They also show that writes are applied again even when unchanged, apply their UIKit
// work only on the main thread, and win over a pending host update. Writes keep the button until
// applied, and values outside an enumeration are refused.
class ButtonReference : public SignInButtonFixture {
protected:
    /// Mounts the view with a "hybridRef" and answers the reference it was given.
    JsValue mountWithReference(JsObject props = {}) {
        // Replaces any hybridRef the caller passed, so the reference always reaches the catcher.
        props.set("hybridRef", catcher.wrapped);
        mount(std::move(props));
        // take empties the catcher, so later checks see only references handed over after this
        // mount.
        const auto references = catcher.take();
        EXPECT_EQ(references.size(), 1u);
        // Returns an empty JsValue when nothing arrived; the expectation above has already failed
        // the test in that case.
        return references.empty() ? JsValue() : references.back();
    }
    /// Runs `work` on the JavaScript thread while the main thread stands still here.
    template <class Work>
    static auto withMainThreadStill(Work work) {
        // get() blocks until work returns, so nothing queued for the main thread runs meanwhile.
        return JavaScriptThread::shared().call(std::move(work)).get();
    }

    ReferenceCatcher catcher;
};

} // namespace

// The reader reads size from the reference as it arrives; seeing wide shows the mount's other
// props were applied first. Giving the same wrapper again, alone or with another prop, hands
// nothing over. A new wrapper around the same function counts as a new callback and hands the
// reference over again.
TEST_F(ButtonReference, IsTheButtonObjectHandedOverAfterTheOtherPropertiesEachTimeANewCallbackIsGiven) {
    // Read as the reference arrives: the properties of the same mount are applied by then.
    const auto seen = std::make_shared<std::string>();
    const JsValue reader = JsValue::object({{"f", JsValue::function([seen](const std::vector<JsValue>& arguments) {
                                                 *seen = getProperty(arguments.at(0), "size").asString().value_or("");
                                                 return JsValue::undefined();
                                             })}});
    mount({{"size", text("wide")}, {"hybridRef", reader}});
    EXPECT_EQ(*seen, "wide");

    update({{"hybridRef", catcher.wrapped}});
    update({{"hybridRef", catcher.wrapped}, {"size", text("icon")}}); // the same callback: not again
    ASSERT_EQ(catcher.references().size(), 1u);
    // What is handed over is the native button object itself.
    EXPECT_EQ(catcher.references()[0].asNativeObject(), button());

    const JsValue sameFunctionNewWrapper = JsValue::object({{"f", *catcher.wrapped.asObject()->get("f")}});
    update({{"hybridRef", sameFunctionNewWrapper}});
    EXPECT_EQ(catcher.references().size(), 2u);
}

// Props not given read back their defaults: standard, enabled and center. After settle, the writes
// reach the control; icon size yields a 48 by 48 intrinsic size.
TEST_F(ButtonReference, ReadsAndWritesTheFivePropertiesUnderTheirNames) {
    CountingFunction onPress;
    const JsValue reference = mountWithReference({{"colorScheme", text("dark")}});
    harness::onJavaScriptThread([&] {
        EXPECT_TRUE(getProperty(reference, "colorScheme").strictlyEquals(text("dark")));
        EXPECT_TRUE(getProperty(reference, "size").strictlyEquals(text("standard")));
        EXPECT_TRUE(getProperty(reference, "disabled").strictlyEquals(JsValue::boolean(false)));
        EXPECT_TRUE(getProperty(reference, "contentAlignment").strictlyEquals(text("center")));
        EXPECT_TRUE(getProperty(reference, "onPress").asFunction());

        setProperty(reference, "colorScheme", text("light"));
        setProperty(reference, "size", text("icon"));
        setProperty(reference, "disabled", JsValue::boolean(true));
        setProperty(reference, "contentAlignment", text("trailing"));
        setProperty(reference, "onPress", onPress.function); // a plain function here, not wrapped
    });
    settle();
    EXPECT_EQ(control().colorScheme(), platform::signin::SignInButtonColorScheme::Light);
    EXPECT_EQ(container().intrinsicContentSize(), (platform::uikit::Size{48, 48}));
    EXPECT_FALSE(control().isEnabled());
    EXPECT_EQ(horizontalPlacements().at(0)->firstAttribute(), LayoutAttribute::Trailing);

    // Re-enabled first so that the tap reaches onPress. The count of 1 shows the plain function
    // was stored.
    harness::onJavaScriptThread([&] { setProperty(reference, "disabled", JsValue::boolean(false)); });
    settle();
    EXPECT_TRUE(control().tapForTesting());
    settle();
    EXPECT_EQ(onPress.count(), 1);
}

// Rewriting the values already held still calls the setters, invalidates the intrinsic size once,
// and replaces the horizontal constraint with a new one.
TEST_F(ButtonReference, WritingTheValueAlreadyHeldAppliesItAgain) {
    const JsValue reference =
        mountWithReference({{"colorScheme", text("dark")}, {"contentAlignment", text("leading")}});
    const auto callsBefore = control().setterCallsForTesting();
    const auto placementBefore = container().horizontalConstraint();
    const int invalidationsBefore = container().intrinsicContentSizeInvalidationsForTesting();

    harness::onJavaScriptThread([&] {
        setProperty(reference, "colorScheme", text("dark"));
        setProperty(reference, "size", text("standard"));
        setProperty(reference, "contentAlignment", text("leading"));
    });
    settle();

    // The expected log is the earlier calls plus one setColorScheme: and one setStyle:. The
    // alignment write shows up in constraints, not in setter calls.
    auto calls = callsBefore;
    calls.push_back({"setColorScheme:", 0});
    calls.push_back({"setStyle:", 0});
    EXPECT_EQ(control().setterCallsForTesting(), calls);
    EXPECT_EQ(container().intrinsicContentSizeInvalidationsForTesting(), invalidationsBefore + 1);
    // The previous placement is deactivated, and exactly one new one is active, again at leading.
    EXPECT_NE(container().horizontalConstraint(), placementBefore);
    EXPECT_FALSE(placementBefore->isActive());
    ASSERT_EQ(horizontalPlacements().size(), 1u);
    EXPECT_EQ(horizontalPlacements()[0]->firstAttribute(), LayoutAttribute::Leading);
}

// Each write reads back at once even though the main thread has not run. The control stays
// unchanged until settle, and no report is captured, so the UIKit calls came on the main thread.
TEST_F(ButtonReference, AWriteFromTheJavaScriptThreadReadsBackAtOnceAndTouchesUIKitOnlyOnTheMainThread) {
    const JsValue reference = mountWithReference();
    const auto callsBefore = control().setterCallsForTesting();
    ReportCapture capture; // a UIKit call off the main thread would be reported, and stop the write

    const bool readBack = withMainThreadStill([&] {
        setProperty(reference, "colorScheme", text("dark"));
        setProperty(reference, "size", text("wide"));
        setProperty(reference, "disabled", JsValue::boolean(true));
        setProperty(reference, "contentAlignment", text("trailing"));
        return getProperty(reference, "colorScheme").strictlyEquals(text("dark")) &&
               getProperty(reference, "size").strictlyEquals(text("wide")) &&
               getProperty(reference, "disabled").strictlyEquals(JsValue::boolean(true)) &&
               getProperty(reference, "contentAlignment").strictlyEquals(text("trailing"));
    });
    EXPECT_TRUE(readBack);
    // Nothing is applied until the main thread turns.
    EXPECT_EQ(control().setterCallsForTesting(), callsBefore);
    EXPECT_TRUE(control().isEnabled());

    settle();
    EXPECT_TRUE(capture.reports().empty());
    EXPECT_EQ(control().colorScheme(), platform::signin::SignInButtonColorScheme::Dark);
    EXPECT_EQ(container().buttonStyle(), platform::signin::SignInButtonStyle::Wide);
    EXPECT_FALSE(control().isEnabled());
    EXPECT_EQ(horizontalPlacements().at(0)->firstAttribute(), LayoutAttribute::Trailing);
}

// A host update is queued first and a reference write follows it. Reads give the write's light at
// once. On the main thread the host's dark reaches the control first while the stored value stays
// light, and after settle the control shows light as well.
TEST_F(ButtonReference, AWriteAfterAHostChangeStillOnItsWayWinsForReadsAndForTheControl) {
    const JsValue reference = mountWithReference();
    const bool readBack = withMainThreadStill([&] {
        tree_.update(tag_, {{"colorScheme", text("dark")}}); // on its way to the main thread
        setProperty(reference, "colorScheme", text("light"));
        return getProperty(reference, "colorScheme").strictlyEquals(text("light"));
    });
    EXPECT_TRUE(readBack);

    // The host's change comes first on the main thread; the stored value meanwhile stays the write's.
    ASSERT_TRUE(platform::dispatch::MainRunLoop::shared().runUntil(
        [&] { return control().colorScheme() == platform::signin::SignInButtonColorScheme::Dark; }));
    // At this midpoint the control shows dark while the button already stores light.
    EXPECT_EQ(button()->getColorScheme(),
              marbletoft::rurur_evidur_ovazoz::generated::GoogleSignInButtonColorScheme::light);
    settle();
    EXPECT_EQ(control().colorScheme(), platform::signin::SignInButtonColorScheme::Light);
    EXPECT_EQ(button()->getColorScheme(),
              marbletoft::rurur_evidur_ovazoz::generated::GoogleSignInButtonColorScheme::light);
}

// After unmounting and dropping the reference, 100 alternating writes still reach the held
// control. The button itself is released afterwards. The control ends with the values of the last,
// even-numbered write: light, icon and enabled.
TEST_F(ButtonReference, WritesOnTheirWayKeepTheButtonUntilAppliedThoughItsViewAndItsReferenceAreGone) {
    JsValue reference = mountWithReference();
    // Held here to see what the writes did once the button and its container are gone.
    const std::shared_ptr<SignInButton> control = container().signInButton();
    // Weak, so the test can check that the button was released without keeping it alive.
    const std::weak_ptr<HybridGoogleSignInButton> weakButton = button();
    const std::size_t callsBefore = control->setterCallsForTesting().size();
    ReportCapture capture;

    // An even count, so the last write is an even one.
    constexpr int kWrites = 100;
    withMainThreadStill([&] {
        tree_.unmount(tag_);
        for (int n = 1; n <= kWrites; ++n) {
            const bool odd = n % 2 == 1;
            setProperty(reference, "colorScheme", text(odd ? "dark" : "light"));
            setProperty(reference, "size", text(odd ? "wide" : "icon"));
            setProperty(reference, "disabled", JsValue::boolean(odd));
            setProperty(reference, "contentAlignment", text(odd ? "leading" : "trailing"));
        }
        reference = JsValue(); // the JavaScript side lets go of the object
    });
    // Only now does the main thread turn: it drops the view, which held the button, then applies
    // every write to the button that the writes themselves still hold.
    settle();

    EXPECT_TRUE(weakButton.expired());
    EXPECT_TRUE(capture.reports().empty());
    // Two logged setter calls per write of four properties.
    EXPECT_EQ(control->setterCallsForTesting().size(), callsBefore + 2 * kWrites);
    EXPECT_EQ(control->colorScheme(), platform::signin::SignInButtonColorScheme::Light);
    EXPECT_EQ(control->style(), platform::signin::SignInButtonStyle::IconOnly);
    EXPECT_TRUE(control->isEnabled());
}

// A size outside the enumeration throws a JsError on the JavaScript thread carrying the
// converter's message. No setter is called, and the reference still reads wide.
TEST_F(ButtonReference, RefusesAValueOutsideTheEnumerationAndKeepsThePreviousOne) {
    const JsValue reference = mountWithReference({{"size", text("wide")}});
    const auto callsBefore = control().setterCallsForTesting();
    // Returns the message, or "(no error)" when nothing is thrown, so a missing refusal shows in
    // the comparison.
    const std::string refusal = harness::onJavaScriptThread([&] {
        try {
            setProperty(reference, "size", text("large"));
        } catch (const platform::host::JsError& error) {
            return error.message();
        }
        return std::string("(no error)");
    });
    EXPECT_EQ(
        refusal,
        "GoogleSignInButton.size: Cannot convert \"large\" to enum GoogleSignInButtonNativeSize - invalid value!");
    settle();
    EXPECT_EQ(control().setterCallsForTesting(), callsBefore);
    EXPECT_TRUE(
        harness::onJavaScriptThread([&] { return getProperty(reference, "size").strictlyEquals(text("wide")); }));
}

// A button created by name on the JavaScript thread, with no view, reads light as its default
// colorScheme. Once the JavaScript side drops it, draining the main run loop releases its
// container, and no report is captured.
TEST(GoogleSignInButtonByName, IsMadeOnTheMainThreadAndLetGoOfThereWhenTheJavaScriptSideAsks) {
    ReportCapture capture;
    std::weak_ptr<GoogleSignInButtonContainer> container;
    harness::onJavaScriptThread([&] {
        const JsValue object = platform::bridge::createHybridObject("GoogleSignInButton");
        // If the native object is not the button class, ASSERT_TRUE leaves the lambda early.
        const auto button = std::dynamic_pointer_cast<HybridGoogleSignInButton>(object.asNativeObject());
        ASSERT_TRUE(button);
        // Only a weak pointer is kept, so the test holds nothing that keeps the container alive.
        container = button->container();
        EXPECT_TRUE(getProperty(object, "colorScheme").strictlyEquals(text("light")));
    }); // the JavaScript side lets go of the object here, on its own thread
    harness::drainMainRunLoop();
    EXPECT_TRUE(container.expired());
    EXPECT_TRUE(capture.reports().empty());
}
