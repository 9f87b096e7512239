#include "platform/dispatch/EndableCallback.h"
#include "tests/harness/Harness.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

using platform::dispatch::EndableCallback;

TEST(EndableCallback, NeverStartsAgainOnceEnded) {
    int calls = 0;
    EndableCallback<int> callback([&](int amount) { calls += amount; });
    callback(2);
    callback.end();
    callback(3);
    EXPECT_EQ(calls, 2);
}

TEST(EndableCallback, ReleasesItsCapturesOnlyOnceEndedAndNoCallRuns) {
    auto captured = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = captured;
    std::unique_ptr<EndableCallback<>> callback;
    int seenAfterEnding = 0;
    callback = std::make_unique<EndableCallback<>>([&, captured] {
        callback->end();
        seenAfterEnding = *captured; // still held while this call runs
    });
    captured.reset();
    (*callback)();
    EXPECT_EQ(seenAfterEnding, 7);
    EXPECT_TRUE(watch.expired()) << "released once the call that ended it returned";
}

TEST(EndableCallback, ACallThatThrowsStillLetsTheEndReleaseTheCaptures) {
    auto captured = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = captured;
    EndableCallback<> callback([captured] { throw std::runtime_error("callback failed"); });
    captured.reset();
    EXPECT_THROW(callback(), std::runtime_error);
    callback.end();
    EXPECT_TRUE(watch.expired());
}

TEST(EndableCallback, EndWaitsForACallInProgressOnAnotherThread) {
    std::atomic<bool> callStarted{false};
    std::atomic<bool> mayFinish{false};
    std::atomic<bool> callFinished{false};
    EndableCallback<> callback([&] {
        callStarted = true;
        while (!mayFinish) std::this_thread::yield();
        callFinished = true;
    });
    std::thread caller([&] { callback(); });
    while (!callStarted) std::this_thread::yield();

    std::atomic<bool> ended{false};
    std::thread ender([&] {
        callback.end();
        ended = true;
    });
    EXPECT_FALSE(ended.load()) << "end() returned while the call was still running";
    mayFinish = true;
    ender.join();
    caller.join();
    EXPECT_TRUE(callFinished);
    EXPECT_TRUE(ended);
}
