// "onCommand" listeners added and removed on the JavaScript thread while key presses post menu
// commands on the main thread: a listener there throughout hears every command once and in order,
// the others a part of them, and nobody hears anything once the last has gone.

#include "MacCommands/MacCommandsModule.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/modules/AppContext.h"
#include "platform/uikit/MenuInput.h"
#include "tests/harness/ApplicationKit.h"
#include "tests/harness/ModuleTesting.h"

#include <cstddef>
#include <string>
#include <vector>

using harness::settleModuleQueue;
using platform::host::JavaScriptThread;
using platform::uikit::KeyModifierFlags;

namespace {

/// Lower it to make the stress lighter.
constexpr std::size_t kPresses = 600;

class CommandListenersChurn : public harness::AppDelegateFixture {
protected:
    CommandListenersChurn() {
        launch();
        application().buildMainMenu();
    }
    ~CommandListenersChurn() override {
        harness::onJavaScriptThread([&] {
            churning.clear();
            commands.removeAllListeners("onCommand");
        });
        settleModuleQueue();
        context.reset();
        harness::settleJavaScriptThread();
    }

    std::shared_ptr<platform::modules::AppContext> context = platform::modules::AppContext::make(
        {platform::modules::moduleClass<marbletoft::mac_commands::MacCommandsModule>("MacCommandsModule")});
    platform::modules::JsModule commands = context->jsModule("MacCommands");
    harness::Log steady;
    harness::Log churned;
    std::vector<platform::modules::Subscription> churning; // the JavaScript thread's alone
};

TEST_F(CommandListenersChurn, NoCommandIsLostWhileAListenerStaysAndNoneArrivesAfterTheLastHasGone) {
    auto listener = harness::onJavaScriptThread(
        [&] { return commands.addListener("onCommand", harness::logTo(steady, "steady")); });
    settleModuleQueue();

    const std::vector<platform::uikit::KeyPress> keys = {
        {"n", KeyModifierFlags::Command}, {"f", KeyModifierFlags::Command}, {"\r", KeyModifierFlags::Command}};
    const std::vector<std::string> names = {"new-chat", "find", "send"};
    std::vector<std::string> expected;
    for (std::size_t n = 0; n < kPresses; ++n) {
        // Another listener comes or goes on the JavaScript thread while this press is handled.
        JavaScriptThread::shared().post([&, n] {
            if (n % 3 == 2)
                churning.clear();
            else
                churning.push_back(commands.addListener("onCommand", harness::logTo(churned, "churned")));
        });
        ASSERT_TRUE(platform::uikit::pressKey(keys[n % keys.size()])) << "a responder took the key";
        expected.push_back("steady {\"name\":\"" + names[n % names.size()] + "\"}");
    }
    harness::pumpUntil([&] { return steady.entries().size() >= expected.size(); },
                       "every command to reach the listener");
    settleModuleQueue();
    harness::settleJavaScriptThread();
    EXPECT_EQ(steady.entries(), expected);
    EXPECT_LE(churned.entries().size(), 2 * kPresses) << "each churned listener hears a command at most once";
    EXPECT_EQ(steady.misplaced() + churned.misplaced(), 0) << "events reach listeners on the JavaScript thread";

    // The last listener goes: from then on nothing arrives.
    harness::onJavaScriptThread([&] {
        churning.clear();
        listener.remove();
    });
    settleModuleQueue();
    steady.clear();
    churned.clear();
    for (std::size_t n = 0; n < kPresses / 10; ++n) platform::uikit::pressKey(keys[n % keys.size()]);
    harness::drainMainRunLoop();
    settleModuleQueue();
    harness::settleJavaScriptThread();
    EXPECT_TRUE(steady.entries().empty()) << "after the last listener went";
    EXPECT_TRUE(churned.entries().empty()) << "after the last listener went";
}

} // namespace
