/*
 * Checks MainQueue and MainRunLoop. async blocks posted from any thread run on the main thread in
 * the order they were posted. sync from another thread returns only after its block has run there,
 * and rethrows what the block threw. sync on the main thread is reported as fatal instead of
 * deadlocking. Each way of turning the run loop is reported as a main-thread misuse when called
 * from another thread. The harness drains and pumps the loop from the test, which runs on the main
 * thread.
 */
#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThread.h"
#include "tests/harness/Harness.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::dispatch::isMainThread;
using platform::dispatch::MainQueue;
using platform::dispatch::MainRunLoop;

TEST(MainQueue, RunsAsyncBlocksOnTheMainThreadInTheOrderPosted) {
    std::vector<int> order;
    std::thread poster([&] {
        for (int i = 0; i < 5; ++i) MainQueue::async([&order, i] { order.push_back(i); });
    });
    // Joined before draining, so all five blocks are queued in order before any of them runs.
    poster.join();
    std::atomic<bool> offMain{false};
    MainQueue::async([&] { offMain = !isMainThread(); });
    harness::drainMainRunLoop();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(offMain);
}

TEST(MainQueue, SyncFromAnotherThreadReturnsOnlyAfterTheBlockHasRunOnTheMainThread) {
    bool ranOnMain = false;
    harness::onAnotherThread([&] { MainQueue::sync([&] { ranOnMain = isMainThread(); }); });
    EXPECT_TRUE(ranOnMain);
}

TEST(MainQueue, SyncRethrowsWhatTheBlockThrowsOnTheWaitingThread) {
    EXPECT_THROW(harness::onAnotherThread([] { MainQueue::sync([] { throw std::runtime_error("block failed"); }); }),
                 std::runtime_error);
}

TEST(MainQueue, SyncFromTheMainThreadIsReportedInsteadOfDeadlocking) {
    platform::diagnostics::ReportCapture capture;
    bool ran = false;
    // With a capture active, the fatal report throws FatalStop, and the block never runs.
    EXPECT_THROW(MainQueue::sync([&] { ran = true; }), platform::diagnostics::FatalStop);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.contains("MainQueue::sync() called on the main thread"));
}

TEST(MainRunLoop, TurnsOnlyOnTheMainThreadAndStopsACallFromAnotherWithAFatalError) {
    MainRunLoop& loop = MainRunLoop::shared();
    std::atomic<bool> ran{false};
    const struct {
        const char* expected;
        std::function<void()> turn;
    } cases[] = {
        {"MainRunLoop::run()", [&] { loop.run(); }},
        {"MainRunLoop::runUntil()", [&] { loop.runUntil([&] { return ran.load(); }); }},
        {"MainRunLoop::drain()", [&] { loop.drain(); }},
    };
    for (const auto& c : cases) {
        platform::diagnostics::ReportCapture capture;
        ran = false;
        std::atomic<bool> ranOffMain{false};
        // Ends whichever turning runs it, so that a loop turning on the wrong thread comes back too.
        MainQueue::async([&] {
            ranOffMain = !isMainThread();
            ran = true;
            loop.stop();
        });
        const bool stopped = harness::stoppedOnAnotherThread(c.turn);
        // Runs the block, if it is still queued, on the main thread.
        harness::drainMainRunLoop();
        if (stopped) loop.run(); // takes the stop that the block asked for, and returns at once
        EXPECT_TRUE(stopped) << c.expected;
        EXPECT_FALSE(ranOffMain) << c.expected;
        // Exactly one report per case: the main-thread misuse text for the method named in that
        // case.
        EXPECT_EQ(harness::reportedTexts(capture), std::vector{harness::mainThreadMisuse(c.expected)});
    }
}
