// The sign-in button pressed on the main thread while the JavaScript side writes its properties
// through its object reference and the host updates them through the view tree: UIKit is touched
// on the main thread alone, every press reaches "onPress", and the last write wins everywhere.

#include "platform/bridge/JavaScriptEntryPoints.h"
#include "platform/diagnostics/Report.h"
#include "platform/host/JavaScriptThread.h"
#include "tests/RururEvidurOvazoz/SignInButtonTesting.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

using namespace sign_in_button_testing;
using platform::bridge::getProperty;
using platform::bridge::setProperty;
using platform::host::JavaScriptThread;

namespace {

/// Lower it to make the stress lighter.
constexpr std::size_t kRounds = 600;

class ButtonUnderWrites : public SignInButtonFixture {};

TEST_F(ButtonUnderWrites, PressesArriveAndTheLastWriteWinsWithUIKitOnTheMainThreadOnly) {
    platform::diagnostics::ReportCapture capture;
    CountingFunction onPress;
    ReferenceCatcher catcher;
    mount({{"onPress", onPress.wrapped()}, {"hybridRef", catcher.wrapped}});
    ASSERT_EQ(catcher.references().size(), 1u);
    const JsValue reference = catcher.references().back();

    const std::vector<std::string> schemes = {"dark", "light"};
    const std::vector<std::string> sizes = {"standard", "wide", "icon"};
    const std::vector<std::string> alignments = {"leading", "center", "trailing"};
    std::mt19937 random(20261216);
    std::string scheme = "light", size = "standard", alignment = "center"; // the last written
    int taken = 0;
    for (std::size_t n = 0; n < kRounds; ++n) {
        scheme = schemes[random() % schemes.size()];
        size = sizes[random() % sizes.size()];
        alignment = alignments[random() % alignments.size()];
        if (random() % 2) {
            JavaScriptThread::shared().post([&, scheme, size, alignment] {
                setProperty(reference, "colorScheme", JsValue::string(scheme));
                setProperty(reference, "size", JsValue::string(size));
                setProperty(reference, "contentAlignment", JsValue::string(alignment));
            });
        } else {
            JavaScriptThread::shared().post([&, scheme, size, alignment] {
                tree_.update(tag_, {{"colorScheme", JsValue::string(scheme)},
                                    {"size", JsValue::string(size)},
                                    {"contentAlignment", JsValue::string(alignment)}});
            });
        }
        if (control().tapForTesting()) ++taken;
        if (n % 16 == 0) harness::drainMainRunLoop();
    }
    settle();
    settle();

    EXPECT_EQ(taken, static_cast<int>(kRounds)) << "the enabled button takes every press";
    EXPECT_EQ(onPress.count(), taken) << "every press reaches onPress";
    EXPECT_EQ(*onPress.offThread, 0) << "onPress runs on the JavaScript thread";
    harness::onJavaScriptThread([&] {
        EXPECT_TRUE(getProperty(reference, "colorScheme").strictlyEquals(JsValue::string(scheme)));
        EXPECT_TRUE(getProperty(reference, "size").strictlyEquals(JsValue::string(size)));
        EXPECT_TRUE(getProperty(reference, "contentAlignment").strictlyEquals(JsValue::string(alignment)));
    });
    EXPECT_EQ(control().colorScheme(), scheme == "dark" ? platform::signin::SignInButtonColorScheme::Dark
                                                        : platform::signin::SignInButtonColorScheme::Light);
    const auto style = size == "wide"   ? platform::signin::SignInButtonStyle::Wide
                       : size == "icon" ? platform::signin::SignInButtonStyle::IconOnly
                                        : platform::signin::SignInButtonStyle::Standard;
    EXPECT_EQ(control().style(), style);
    for (const auto& report : capture.reports()) ADD_FAILURE() << report.text;
}

} // namespace
