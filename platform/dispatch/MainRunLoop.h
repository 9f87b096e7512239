#pragma once

// The main run loop: one serial first-in-first-out line of work, run on the main thread. The main
// dispatch queue and the main operation queue both feed it, so blocks from either run one at a
// time in the order in which they were posted. post(), stop() and wake() may be called from any
// thread; run(), runUntil() and drain() only from the main thread, and they check it (see
// MainThreadChecker.h).

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace platform::dispatch {

using Block = std::function<void()>;

class MainRunLoop {
public:
    static MainRunLoop& shared();

    void post(Block block);

    /// Runs blocks until stop() is called. A stop() that came before run() ends it at once.
    void run();
    void stop();

    /// Runs blocks until `done()` holds, checking it before each block and whenever another thread
    /// may have changed it. Gives up after `guard` and answers false: a hang guard, not a timer.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds guard = std::chrono::seconds(60));

    /// Runs the blocks already queued, and those they queue, until none is left. Answers whether any ran.
    bool drain();

    /// Wakes a runUntil() that waits, so that it checks its condition again. Any thread.
    void wake();

private:
    MainRunLoop() = default;
    bool runOne(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> blocks_;
    bool stopRequested_ = false;
    unsigned long wakeups_ = 0;
};

} // namespace platform::dispatch
