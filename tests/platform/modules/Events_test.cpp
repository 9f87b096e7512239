/*
 * Exercises native module events end to end. Listeners are added on the JavaScript thread through
 * a JsModule, and start and stop observing hooks logged by the Recorder module run on the module
 * queue. Events sent from any thread must reach listeners on the JavaScript thread, and errors
 * must be reported rather than stopping either thread. Each test gets a fresh AppContext and waits
 * on the module queue or the JavaScript thread before reading a log, because hooks and deliveries
 * run later.
 */
#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/host/JsError.h"
#include "tests/platform/modules/TestModules.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace modules_test;
using namespace platform::modules;
using harness::jsErrorFrom;
using harness::Log;
using harness::settleModuleQueue;
using platform::host::JsError;
using platform::host::JsValue;

namespace {

using Strings = std::vector<std::string>;

class ModuleEventsTest : public testing::Test {
protected:
    void SetUp() override { hookLog().clear(); }
    // The test's subscriptions are gone by now; let the hooks and events they caused finish.
    void TearDown() override {
        settleModuleQueue();
        harness::settleJavaScriptThread();
    }

    std::function<void(const JsValue&)> logAs(std::string tag) { return harness::logTo(events, std::move(tag)); }

    Subscription listen(const std::string& eventName, const std::string& tag) {
        // addListener has to run on the JavaScript thread, as the off-thread test expects, so
        // listen hops there and hands back the Subscription made there.
        return harness::onJavaScriptThread([&] { return recorder.addListener(eventName, logAs(tag)); });
    }

    /// Hooks run so far, once every hook already posted has run.
    Strings hooks() {
        settleModuleQueue();
        return hookLog().entries();
    }

    RecorderModule& module() { return static_cast<RecorderModule&>(*context->module("Recorder")); }

    std::shared_ptr<AppContext> context = AppContext::make(testModules());
    JsModule recorder = context->jsModule("Recorder");
    Log events;
};

TEST_F(ModuleEventsTest, HooksFireWhenTheModuleGoesFromObservingNoneOfItsEventsToOneAndBack) {
    Subscription first = listen("onPing", "first");
    EXPECT_EQ(hooks(), (Strings{"start"})) << "the first listener starts observing";

    Subscription second = listen("onPing", "second");
    Subscription other = listen("onPong", "other");
    first.remove();
    // Two ways of removing are mixed here, the Subscription's own remove and the module's
    // removeListener, and both must lower the listener count.
    harness::onJavaScriptThread([&] { recorder.removeListener(second); });
    EXPECT_EQ(hooks(), (Strings{"start"})) << "a listener of another event still observes the module";

    harness::onJavaScriptThread([&] { recorder.removeAllListeners("onPong"); });
    EXPECT_EQ(hooks(), (Strings{"start", "stop"})) << "removing the last listener stops observing";

    Subscription again = listen("onPing", "again");
    harness::onJavaScriptThread([&] { recorder.removeAllListeners("onPing"); });
    // again was already removed by removeAllListeners, so this call must add no hook; other then
    // drops the last listener, which gives the second stop.
    again.remove();
    other.remove();
    EXPECT_EQ(hooks(), (Strings{"start", "stop", "start", "stop"}))
        << "listening again starts anew; removing a listener already removed changes nothing";
    EXPECT_EQ(hookLog().misplaced(), 0) << "every hook runs on the module queue";
}

TEST_F(ModuleEventsTest, HooksRunInTheOrderOfTheChangesEvenWhenTheyComeFaster) {
    harness::onJavaScriptThread([&] {
        // All three rounds run inside one JavaScript-thread call, so six hooks are posted before
        // any of them can run, yet the log must still alternate start and stop.
        for (int round = 0; round < 3; ++round) {
            Subscription listener = recorder.addListener("onPing", [](const JsValue&) {});
            listener.remove();
        }
    });
    EXPECT_EQ(hooks(), (Strings{"start", "stop", "start", "stop", "start", "stop"}));
}

TEST_F(ModuleEventsTest, AHookThatThrowsIsReportedAndLaterHooksStillRun) {
    platform::diagnostics::ReportCapture capture;
    // With the start hook throwing, only stop reaches the log, and the failure must show up as a
    // report naming the module and the thrown message.
    startHookThrows() = true;
    Subscription listener = listen("onPing", "listener");
    listener.remove();
    EXPECT_EQ(hooks(), (Strings{"stop"}));
    EXPECT_TRUE(capture.contains("native module 'Recorder' start-observing hook threw: no observing today"));
}

TEST_F(ModuleEventsTest, EventsReachEveryListenerOfTheirNameOnTheJavaScriptThread) {
    Subscription first = listen("onPing", "first");
    Subscription second = listen("onPing", "second");
    Subscription pong = listen("onPong", "pong");

    module().send("onPing", {{"n", JsValue::number(1)}}); // from the main thread
    // This send comes from a fresh thread that is joined before settling, so both events are
    // queued before the JavaScript thread is drained.
    std::thread([&] { module().send("onPong", {{"n", JsValue::number(2)}}); }).join();
    harness::settleJavaScriptThread();

    EXPECT_EQ(events.entries(), (Strings{"first {\"n\":1}", "second {\"n\":1}", "pong {\"n\":2}"}));
    EXPECT_EQ(events.misplaced(), 0);
}

TEST_F(ModuleEventsTest, AListenerThatThrowsIsReportedAsAnUncaughtErrorAndTheJavaScriptThreadGoesOn) {
    platform::diagnostics::ReportCapture capture;
    Subscription throwing = harness::onJavaScriptThread(
        [&] { return recorder.addListener("onPing", [](const JsValue&) { throw JsError("listener failed"); }); });
    module().send("onPing", {{"n", JsValue::number(1)}});
    harness::settleJavaScriptThread();
    EXPECT_TRUE(capture.contains("uncaught JavaScript error: listener failed"));

    throwing.remove();
    Subscription listener = listen("onPing", "listener");
    module().send("onPing", {{"n", JsValue::number(2)}});
    harness::settleJavaScriptThread();
    EXPECT_EQ(events.entries(), Strings{"listener {\"n\":2}"});
}

TEST_F(ModuleEventsTest, ARemovedOrDroppedListenerGetsNothingMore) {
    Subscription kept = listen("onPing", "kept");
    Subscription removed = listen("onPing", "removed");
    { Subscription dropped = listen("onPing", "dropped"); }
    removed.remove();
    // Removing itself from inside its callback is allowed, and ends it there.
    auto selfRemoving = std::make_shared<Subscription>();
    harness::onJavaScriptThread([&] {
        *selfRemoving = recorder.addListener("onPing", [this, selfRemoving](const JsValue& body) {
            events.record("once " + body.describe(), true);
            selfRemoving->remove();
        });
    });

    module().send("onPing", {{"n", JsValue::number(1)}});
    module().send("onPing", {{"n", JsValue::number(2)}});
    harness::settleJavaScriptThread();

    EXPECT_EQ(events.entries(), (Strings{"kept {\"n\":1}", "once {\"n\":1}", "kept {\"n\":2}"}));
}

TEST_F(ModuleEventsTest, SendingAfterTheApplicationContextHasGoneDoesNothing) {
    Subscription listener = listen("onPing", "listener");
    const std::shared_ptr<Module> kept = context->module("Recorder");
    // The test still holds the module and a listener when the context is dropped, and a send after
    // that must reach nobody.
    context.reset();

    static_cast<RecorderModule&>(*kept).send("onPing", {{"n", JsValue::number(1)}});
    harness::settleJavaScriptThread();
    EXPECT_EQ(events.entries(), Strings{});

    EXPECT_EQ(jsErrorFrom([&] { Subscription late = recorder.addListener("onPing", logAs("late")); }),
              "native module 'Recorder' is no longer available");
    listener.remove(); // after the context: nothing to do, and no hook
    // Only start is logged, because the context was gone before any removal, so no stop hook was
    // posted.
    EXPECT_EQ(hooks(), (Strings{"start"}));
}

TEST_F(ModuleEventsTest, AnEventThatTheModuleDoesNotDeclareAndAnEmptyListenerAreRefused) {
    EXPECT_EQ(jsErrorFrom([&] { Subscription listener = recorder.addListener("onPang", logAs("pang")); }),
              "native module 'Recorder' has no event 'onPang'");
    EXPECT_EQ(jsErrorFrom([&] { Subscription listener = recorder.addListener("onPing", nullptr); }),
              "native module 'Recorder': a listener of 'onPing' must be a function");
    // A refused listener must not count as observing, so no start hook may run.
    EXPECT_EQ(hooks(), Strings{}) << "a refused listener observes nothing";

    platform::diagnostics::ReportCapture capture;
    Subscription listener = listen("onPing", "listener");
    // An undeclared name is not thrown back to the sender; it is reported and delivered to no
    // listener.
    module().send("onPang", {});
    harness::settleJavaScriptThread();
    EXPECT_EQ(events.entries(), Strings{});
    EXPECT_TRUE(capture.contains("native module 'Recorder' sent the undeclared event 'onPang'"));
}

TEST_F(ModuleEventsTest, AddingAListenerOffTheJavaScriptThreadIsReported) {
    platform::diagnostics::ReportCapture capture;
    // This call is made straight from the test thread rather than through listen, so the thread
    // check must throw FatalStop and leave a report.
    EXPECT_THROW(Subscription listener = recorder.addListener("onPing", logAs("main")),
                 platform::diagnostics::FatalStop);
    EXPECT_TRUE(capture.contains("Recorder.addListener() called off the JavaScript thread"));
    EXPECT_EQ(hooks(), Strings{});
}

TEST(ModuleQueue, RunsBlocksOneAtATimeOnItsOwnThreadInTheOrderPosted) {
    std::vector<int> order; // unguarded on purpose: two blocks at once would be a data race
    std::atomic<bool> offQueue{false};
    std::vector<std::thread> posters;
    // Four threads post 50 blocks each, and each value encodes poster times 100 plus index, so 213
    // means poster 2, block 13.
    for (int poster = 0; poster < 4; ++poster)
        posters.emplace_back([&, poster] {
            for (int i = 0; i < 50; ++i)
                ModuleQueue::shared().post([&, value = poster * 100 + i] {
                    if (!ModuleQueue::shared().isCurrent()) offQueue = true;
                    order.push_back(value);
                });
        });
    for (std::thread& poster : posters) poster.join();
    settleModuleQueue();

    ASSERT_EQ(order.size(), 200u);
    // Blocks from different posters may interleave, so only each poster's indices must rise;
    // lastSeen starts at -1 so that index 0 passes.
    std::vector<int> lastSeen(4, -1);
    for (int value : order) {
        EXPECT_GT(value % 100, lastSeen[value / 100]) << "blocks of one poster ran out of order";
        lastSeen[value / 100] = value % 100;
    }
    EXPECT_FALSE(offQueue);
    EXPECT_FALSE(ModuleQueue::shared().isCurrent());
}

} // namespace
