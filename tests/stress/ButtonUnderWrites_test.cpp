// The sign-in button pressed on the main thread while the JavaScript side writes its properties
// through its object reference and the host updates them through the view tree: UIKit is touched
// on the main thread alone, every press reaches "onPress", and the button shows what the writes
// left. A write through the reference always lands; the host hands a value over only when it is
// not strictly equal to the one it last took, even if the reference has changed the button since.

#include "platform/bridge/JavaScriptEntryPoints.h"
#include "platform/diagnostics/Report.h"
#include "platform/host/JavaScriptThread.h"
#include "tests/harness/SignInButtonKit.h"

#include <array>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using platform::bridge::getProperty;
using platform::bridge::setProperty;
using platform::host::JavaScriptThread;
using platform::host::JsObject;
using platform::host::JsValue;
using platform::uikit::LayoutAttribute;
using namespace harness;

namespace {

/// Lower it to make the stress lighter.
constexpr std::size_t kRounds = 600;
/// Every so many rounds both threads settle and the button must show the model.
constexpr std::size_t kRoundsBetweenChecks = 100;

struct WrittenProperty {
    const char* name;
    std::vector<std::string> values;
    const char* initial; // while the button was never given it
};
constexpr std::size_t kProperties = 3;
const std::array<WrittenProperty, kProperties> kWritten = {{
    {"colorScheme", {"dark", "light"}, "light"},
    {"size", {"standard", "wide", "icon"}, "standard"},
    {"contentAlignment", {"leading", "center", "trailing"}, "center"},
}};
using Values = std::array<std::string, kProperties>;

/// What one property should hold after the writes so far.
class PropertyModel {
public:
    explicit PropertyModel(std::string initial) : value_(std::move(initial)) {}

    void writeThroughReference(const std::string& value) { value_ = value; }
    void handOverFromHost(const std::string& value) {
        if (takenByHost_ == value) return; // compared with what the host took, not what the button holds
        takenByHost_ = value;
        value_ = value;
    }
    const std::string& value() const { return value_; }

private:
    std::string value_;
    std::optional<std::string> takenByHost_; // none until the host is first given the property
};

class ButtonUnderWrites : public SignInButtonFixture, public testing::WithParamInterface<unsigned> {
protected:
    Values expected() const {
        Values values;
        for (std::size_t i = 0; i < kProperties; ++i) values[i] = model_[i].value();
        return values;
    }
    static Values readThrough(const JsValue& reference) {
        return harness::onJavaScriptThread([&] {
            Values values;
            for (std::size_t i = 0; i < kProperties; ++i)
                values[i] = getProperty(reference, kWritten[i].name).asString().value_or("(not a text)");
            return values;
        });
    }
    /// What the SDK control and its horizontal constraint show, as the properties' texts.
    Values shownByUIKit() const {
        const auto placement = horizontalPlacements().at(0)->firstAttribute();
        return {
            control().colorScheme() == platform::signin::SignInButtonColorScheme::Dark ? "dark" : "light",
            control().style() == platform::signin::SignInButtonStyle::Wide       ? "wide"
            : control().style() == platform::signin::SignInButtonStyle::IconOnly ? "icon"
                                                                                 : "standard",
            placement == LayoutAttribute::Leading    ? "leading"
            : placement == LayoutAttribute::Trailing ? "trailing"
                                                     : "center",
        };
    }
    void expectTheModelShown(const JsValue& reference, std::size_t round) {
        settle();
        EXPECT_EQ(readThrough(reference), expected()) << "read through the reference after round " << round;
        EXPECT_EQ(shownByUIKit(), expected()) << "shown by UIKit after round " << round;
        EXPECT_EQ(horizontalPlacements().size(), 1u) << "after round " << round;
    }

    std::array<PropertyModel, kProperties> model_ = {
        PropertyModel(kWritten[0].initial), PropertyModel(kWritten[1].initial), PropertyModel(kWritten[2].initial)};
};

TEST_P(ButtonUnderWrites, PressesArriveAndTheButtonShowsTheWritesWithUIKitOnTheMainThreadOnly) {
    const unsigned seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed));
    platform::diagnostics::ReportCapture capture;
    CountingFunction onPress;
    ReferenceCatcher catcher;
    mount({{"onPress", onPress.wrapped()}, {"hybridRef", catcher.wrapped}});
    ASSERT_EQ(catcher.references().size(), 1u);
    const JsValue reference = catcher.references().back();

    std::mt19937 random(seed);
    int taken = 0;
    for (std::size_t round = 1; round <= kRounds; ++round) {
        Values values;
        for (std::size_t i = 0; i < kProperties; ++i)
            values[i] = kWritten[i].values[random() % kWritten[i].values.size()];
        if (random() % 2) {
            for (std::size_t i = 0; i < kProperties; ++i) model_[i].writeThroughReference(values[i]);
            JavaScriptThread::shared().post([&reference, values] {
                for (std::size_t i = 0; i < kProperties; ++i)
                    setProperty(reference, kWritten[i].name, JsValue::string(values[i]));
            });
        } else {
            for (std::size_t i = 0; i < kProperties; ++i) model_[i].handOverFromHost(values[i]);
            JavaScriptThread::shared().post([this, values] {
                JsObject props;
                for (std::size_t i = 0; i < kProperties; ++i) props.set(kWritten[i].name, JsValue::string(values[i]));
                tree_.update(tag_, props);
            });
        }
        if (control().tapForTesting()) ++taken;
        if (round % kRoundsBetweenChecks == 0 || round == kRounds)
            expectTheModelShown(reference, round);
        else if (round % 16 == 0)
            harness::drainMainRunLoop();
    }

    EXPECT_EQ(taken, static_cast<int>(kRounds)) << "the enabled button takes every press";
    EXPECT_EQ(onPress.count(), taken) << "every press reaches onPress";
    EXPECT_EQ(*onPress.offThread, 0) << "onPress runs on the JavaScript thread";
    for (const auto& report : capture.reports()) ADD_FAILURE() << report.text;
}

// A handful, to keep the run short; in the last rounds of each, the host skips a value that the
// reference had replaced.
INSTANTIATE_TEST_SUITE_P(Seeds, ButtonUnderWrites, testing::Values(5u, 6u, 8u, 13u, 16u, 27u),
                         testing::PrintToStringParamName());

} // namespace
