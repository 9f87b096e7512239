#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThread.h"
#include "tests/harness/Harness.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::dispatch::isMainThread;
using platform::dispatch::MainQueue;

TEST(MainQueue, RunsAsyncBlocksOnTheMainThreadInTheOrderPosted) {
    std::vector<int> order;
    std::thread poster([&] {
        for (int i = 0; i < 5; ++i) MainQueue::async([&order, i] { order.push_back(i); });
    });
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
    MainQueue::sync([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.contains("MainQueue::sync() called on the main thread"));
}

TEST(JavaScriptThread, RunsCallsOffTheMainThreadWhileTheMainThreadKeepsTurning) {
    const bool handedOver = harness::onJavaScriptThread([] {
        bool ranOnMain = false;
        MainQueue::sync([&] { ranOnMain = isMainThread(); });
        return ranOnMain && !isMainThread() && platform::host::JavaScriptThread::shared().isCurrent();
    });
    EXPECT_TRUE(handedOver);
}
