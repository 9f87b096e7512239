/*
 * Checks EndableCallback, a callable wrapper that end() switches off. Calls made after end() do
 * nothing. end() does not wait for a call running on another thread; the captures are released
 * once no call is running, either by end() itself or by the last running call as it returns, on
 * that call's thread. A call that throws does not stop end() from releasing them.
 */
#include "platform/dispatch/EndableCallback.h"
#include "tests/harness/Harness.h"

#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>

using platform::dispatch::EndableCallback;

TEST(EndableCallback, NeverStartsAgainOnceEnded) {
    int calls = 0;
    EndableCallback<int> callback([&](int amount) { calls += amount; });
    callback(2);
    callback.end();
    // Made after end(), so it is ignored and calls stays at 2.
    callback(3);
    EXPECT_EQ(calls, 2);
}

TEST(EndableCallback, ReleasesItsCapturesOnlyOnceEndedAndNoCallRuns) {
    auto captured = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = captured;
    std::unique_ptr<EndableCallback<>> callback;
    int seenAfterEnding = 0;
    // The callback ends itself from inside its own call, so its captures must survive until that
    // call returns.
    callback = std::make_unique<EndableCallback<>>([&, captured] {
        callback->end();
        seenAfterEnding = *captured; // still held while this call runs
    });
    // From here on the callback's capture is the only owner of the int.
    captured.reset();
    (*callback)();
    EXPECT_EQ(seenAfterEnding, 7);
    EXPECT_TRUE(watch.expired()) << "released once the call that ended it returned";
}

TEST(EndableCallback, ACallThatThrowsStillLetsTheEndReleaseTheCaptures) {
    auto captured = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = captured;
    // The throwing call must not leave the callback looking as if a call were still running, or
    // end() could not release.
    EndableCallback<> callback([captured] { throw std::runtime_error("callback failed"); });
    captured.reset();
    EXPECT_THROW(callback(), std::runtime_error);
    callback.end();
    EXPECT_TRUE(watch.expired());
}

TEST(EndableCallback, EndDoesNotWaitForACallOnAnotherThreadWhichReleasesTheCapturesAsItEnds) {
    struct ReleaseWatch {
        explicit ReleaseWatch(std::thread::id& where) : releasedOn(where) {}
        // Records the thread whose release of the last owner destroys this object.
        ~ReleaseWatch() { releasedOn = std::this_thread::get_id(); }
        std::thread::id& releasedOn;
    };
    std::thread::id releasedOn;
    auto captured = std::make_shared<ReleaseWatch>(releasedOn);
    const std::weak_ptr<ReleaseWatch> watch = captured;
    std::latch callStarted(1);
    std::latch mayFinish(1);
    int calls = 0;
    EndableCallback<> callback([&, captured] {
        ++calls;
        callStarted.count_down();
        // Keeps the call running until the test has checked the state after end().
        mayFinish.wait(); // released only once end() has returned
    });
    captured.reset();

    std::thread caller([&] { callback(); });
    callStarted.wait();
    // Returns while the call is still blocked on mayFinish, which shows that end() does not wait
    // for it.
    callback.end();
    EXPECT_FALSE(watch.expired()) << "held while the call runs";
    mayFinish.count_down();
    const std::thread::id callerId = caller.get_id();
    caller.join();

    EXPECT_TRUE(watch.expired());
    // The captures were released on the caller thread as its call returned, not by end().
    EXPECT_EQ(releasedOn, callerId) << "released by the call that ended last, on its thread";
    callback();
    // The call made after end() did not run.
    EXPECT_EQ(calls, 1) << "no call starts once end() has returned";
}
