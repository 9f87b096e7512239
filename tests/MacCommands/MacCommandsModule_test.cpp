/*
 * Drives the MacCommands module through an app context and checks how notifications posted under
 * one name to the default notification center become "onCommand" events on the JavaScript thread.
 * The fixture builds the context with the single module class and adds listeners on the JavaScript
 * thread. It counts the observers for the notification name once the module queue settles, then
 * posts and collects the logged events once the JavaScript thread settles. The tests expect one
 * registration while any listener exists and none after the last goes, start and stop hooks that
 * change nothing when repeated, relaying only for the four command names, and nothing kept alive
 * after the context is dropped.
 */
#include "MacCommands/MacCommandsModule.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/modules/AppContext.h"
#include "tests/harness/ModuleTesting.h"

#include <future>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using harness::Log;
using harness::settleModuleQueue;
using marbletoft::mac_commands::MacCommandsModule;
using platform::foundation::Dictionary;
using platform::foundation::NotificationCenter;
using platform::foundation::Value;
using platform::modules::AppContext;
using platform::modules::JsModule;
using platform::modules::ModuleQueue;
using platform::modules::Subscription;

namespace {

using Strings = std::vector<std::string>;

// The name the module is expected to observe; registrations() counts observers under exactly this
// text, so posts and counts must use the same value.
const std::string notificationName = "MarbletoftMacCommand";

// Builds the user info a menu command carries: one "name" entry holding the command as text, so
// commandInfo("find") is logged by a listener as {"name":"find"}.
Dictionary commandInfo(const std::string& name) { return Dictionary{{"name", Value::text(name)}}; }

class MacCommandsTest : public testing::Test {
protected:
    // The order matters: hooks still queued on the module queue run first, then the context is
    // dropped so the module can go, then the JavaScript thread settles so work posted there by the
    // release ends before the next test.
    void TearDown() override {
        settleModuleQueue();
        context.reset();
        harness::settleJavaScriptThread();
    }

    // The listener is added on the JavaScript thread and logs every payload prefixed with `tag`;
    // removing the returned Subscription drops just this listener.
    Subscription listen(const std::string& tag) {
        return harness::onJavaScriptThread(
            [&] { return commands.addListener("onCommand", harness::logTo(events, tag)); });
    }

    /// Registrations for the menu-command notification, once every hook already posted has run.
    std::size_t registrations() {
        // Adding or removing a listener leads to a start or stop hook on the module queue, so the
        // count is only read after that queue has run everything posted so far.
        settleModuleQueue();
        return NotificationCenter::defaultCenter().observerCount(notificationName);
    }

    /// Posts on the main thread, as a menu command does, and answers the events it gave.
    Strings post(std::optional<Dictionary> userInfo, std::shared_ptr<const void> sender = nullptr) {
        // The log is cleared first so the result holds only what this post caused; settling the
        // JavaScript thread afterwards lets every relayed event arrive before the entries are
        // read.
        events.clear();
        NotificationCenter::defaultCenter().postNotificationName(notificationName, std::move(sender),
                                                                 std::move(userInfo));
        harness::settleJavaScriptThread();
        EXPECT_EQ(events.misplaced(), 0) << "events reach listeners on the JavaScript thread";
        return events.entries();
    }

    /// Runs one of the module's own observing hooks on the module queue, as the framework does.
    void runHook(const std::function<void()>& hook) { harness::await(ModuleQueue::shared().call(hook), "a hook"); }

    // The module class is registered as "MacCommandsModule" while JavaScript reaches it as
    // "MacCommands"; tests that need its hooks look it up by the second name.
    std::shared_ptr<AppContext> context =
        AppContext::make({platform::modules::moduleClass<MacCommandsModule>("MacCommandsModule")});
    JsModule commands = context->jsModule("MacCommands");
    Log events;
};

// With one listener there is one registration, and each of the four commands posted in turn gives
// exactly one entry naming it.
TEST_F(MacCommandsTest, EachMenuCommandBecomesExactlyOneEventForTheListener) {
    Subscription listener = listen("listener");
    ASSERT_EQ(registrations(), 1u);
    for (const std::string name : {"new-chat", "find", "settings", "send"})
        EXPECT_EQ(post(commandInfo(name)), Strings{"listener {\"name\":\"" + name + "\"}"}) << name;
}

// Both listeners ride on the same single registration; after the first is removed the registration
// stays and the next post reaches only the second.
TEST_F(MacCommandsTest, ASecondListenerSharesTheOneRegistrationAndEachGetsTheEventOnce) {
    Subscription first = listen("first");
    Subscription second = listen("second");
    EXPECT_EQ(registrations(), 1u);
    EXPECT_EQ(post(commandInfo("new-chat")),
              (Strings{"first {\"name\":\"new-chat\"}", "second {\"name\":\"new-chat\"}"}));

    first.remove();
    EXPECT_EQ(registrations(), 1u) << "one listener is left";
    EXPECT_EQ(post(commandInfo("send")), Strings{"second {\"name\":\"send\"}"});
}

TEST_F(MacCommandsTest, RemovingEveryListenerStopsTheEventsAndListeningAgainStartsThem) {
    Subscription first = listen("first");
    Subscription second = listen("second");
    ASSERT_EQ(registrations(), 1u);
    // removeAllListeners runs on the JavaScript thread like any listener change, and must bring
    // the count from one to zero in one step.
    harness::onJavaScriptThread([&] { commands.removeAllListeners("onCommand"); });
    EXPECT_EQ(registrations(), 0u);
    EXPECT_EQ(post(commandInfo("find")), Strings{});

    Subscription again = listen("again");
    EXPECT_EQ(registrations(), 1u);
    EXPECT_EQ(post(commandInfo("find")), Strings{"again {\"name\":\"find\"}"});

    again.remove();
    EXPECT_EQ(registrations(), 0u) << "removing the last listener one by one stops too";
    EXPECT_EQ(post(commandInfo("find")), Strings{});
}

// A start hook run while already observing must not add a second delivery, and a stop followed by
// a new listener must not leave an old one behind: each post still yields a single entry.
TEST_F(MacCommandsTest, ObservingAgainOrARepeatedStartHookStillGivesEachCommandExactlyOnce) {
    const auto definition = context->module("MacCommands")->definition();
    Subscription listener = listen("listener");
    runHook(definition.onStartObserving);
    EXPECT_EQ(post(commandInfo("find")), Strings{"listener {\"name\":\"find\"}"}) << "after a second start hook";

    listener.remove();
    Subscription again = listen("again");
    settleModuleQueue();
    EXPECT_EQ(post(commandInfo("new-chat")), Strings{"again {\"name\":\"new-chat\"}"}) << "after stopping and starting";
}

// After the only listener is removed and the stop hook has run, a post must produce no event, even
// for a listener added right behind it.
TEST_F(MacCommandsTest, OnceObservingHasStoppedAPostedCommandRunsNoBlock) {
    Subscription listener = listen("listener");
    listener.remove();
    settleModuleQueue();

    // The JavaScript thread is held until the post has returned, so an event that a block still sent
    // would reach the listener added right after it.
    std::latch posted(1);
    auto late = platform::host::JavaScriptThread::shared().call([&] {
        posted.wait();
        return commands.addListener("onCommand", harness::logTo(events, "late"));
    });
    // The post runs while the JavaScript thread is blocked on the latch; the count-down comes only
    // after the post returns, so the late listener is in place before anything the post queued
    // could be delivered.
    NotificationCenter::defaultCenter().postNotificationName(notificationName, nullptr, commandInfo("find"));
    posted.count_down();
    Subscription lateListener = harness::await(std::move(late), "the late listener");
    harness::settleJavaScriptThread();
    EXPECT_EQ(events.entries(), Strings{});
}

TEST_F(MacCommandsTest, APostFromAnotherThreadWaitsWhileTheMainThreadRunsTheBlock) {
    Subscription listener = listen("listener");
    settleModuleQueue();
    harness::drainMainRunLoop();

    // The post runs on its own thread and is expected to block until the main thread has run the
    // module's block.
    auto posting = std::async(std::launch::async, [] {
        NotificationCenter::defaultCenter().postNotificationName(notificationName, nullptr, commandInfo("settings"));
    });
    // The main thread turns only here, and has nothing else to run: an event that comes before it
    // has run a block was sent from the posting thread.
    bool mainThreadRanABlock = false;
    while (!mainThreadRanABlock && events.entries().empty()) {
        // drain() reports whether a block ran; the loop stops at the first block run or the first
        // event, so an event seen before any block leaves the flag false and fails the test.
        mainThreadRanABlock = platform::dispatch::MainRunLoop::shared().drain();
        std::this_thread::yield();
    }
    harness::await(std::move(posting), "the post to return");
    harness::settleJavaScriptThread();
    EXPECT_TRUE(mainThreadRanABlock) << "the block ran before the main thread turned";
    EXPECT_EQ(events.entries(), Strings{"listener {\"name\":\"settings\"}"});
}

// One notification shape and the command it should relay, if any.
struct PostCase {
    std::string name;
    std::optional<Dictionary> userInfo;
    std::optional<std::string> relayed; // the command the event names, or none for no event
};

// Only a text "name" equal to one of the four commands is relayed: other letter case, a trailing
// space, the empty text, a number, null, a list, another key, an empty dictionary and missing user
// info all give nothing, while extra entries beside a valid name are ignored.
TEST_F(MacCommandsTest, NotificationsPostedByAnybodyAreRelayedOnlyWithOneOfTheFourNames) {
    const std::vector<PostCase> cases = {
        {"a menu command from anybody", commandInfo("find"), "find"},
        {"wrong case", commandInfo("Find"), std::nullopt},
        {"another text", commandInfo("open"), std::nullopt},
        {"a command with a trailing space", commandInfo("send "), std::nullopt},
        {"an empty text", commandInfo(""), std::nullopt},
        {"a number", Dictionary{{"name", Value::integer(3)}}, std::nullopt},
        {"a null", Dictionary{{"name", Value::null()}}, std::nullopt},
        {"a list holding a command", Dictionary{{"name", Value::array({Value::text("find")})}}, std::nullopt},
        {"another key", Dictionary{{"command", Value::text("find")}}, std::nullopt},
        {"an empty dictionary", Dictionary{}, std::nullopt},
        {"no user info", std::nullopt, std::nullopt},
        {"extra entries beside the name",
         Dictionary{
             {"source", Value::text("toolbar")}, {"name", Value::text("settings")}, {"count", Value::integer(2)}},
         "settings"},
    };
    Subscription listener = listen("listener");
    ASSERT_EQ(registrations(), 1u);
    for (const PostCase& postCase : cases) {
        const Strings expected =
            postCase.relayed ? Strings{"listener {\"name\":\"" + *postCase.relayed + "\"}"} : Strings{};
        EXPECT_EQ(post(postCase.userInfo), expected) << postCase.name;
    }
    // A sender of any type, here a shared int, does not change the outcome.
    EXPECT_EQ(post(commandInfo("new-chat"), std::make_shared<int>(7)), Strings{"listener {\"name\":\"new-chat\"}"})
        << "the sender is not looked at";
}

TEST_F(MacCommandsTest, AStartHookWhileObservingAndAStopHookWhileIdleChangeNothing) {
    const auto definition = context->module("MacCommands")->definition();
    // A stop hook with no registration in place must leave the count at zero.
    runHook(definition.onStopObserving);
    EXPECT_EQ(registrations(), 0u);

    Subscription listener = listen("listener");
    // A start hook while a listener already holds the registration must leave the count at one.
    runHook(definition.onStartObserving);
    EXPECT_EQ(registrations(), 1u);
    EXPECT_EQ(post(commandInfo("send")), Strings{"listener {\"name\":\"send\"}"});

    listener.remove();
    runHook(definition.onStopObserving);
    EXPECT_EQ(registrations(), 0u);
}

TEST_F(MacCommandsTest, OnceTheModuleHasGoneNothingHoldsItAndItsHooksDoNothing) {
    Subscription listener = listen("listener");
    ASSERT_EQ(registrations(), 1u);
    const auto definition = context->module("MacCommands")->definition();
    // A weak pointer, so the test itself does not keep the module alive.
    const std::weak_ptr<platform::modules::Module> module = context->module("MacCommands");

    context.reset();
    settleModuleQueue();
    EXPECT_TRUE(module.expired()) << "neither the hooks nor the notification block keep the module";
    EXPECT_EQ(registrations(), 0u) << "the module's going ends its registration";
    EXPECT_EQ(post(commandInfo("find")), Strings{});

    // Hooks copied out of the definition outlive the module; running them afterwards must register
    // nothing.
    runHook(definition.onStartObserving);
    EXPECT_EQ(registrations(), 0u);
    runHook(definition.onStopObserving);
}

} // namespace
