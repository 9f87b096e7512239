/*
 * Puts blocks on the main run loop and, for sync(), holds the caller until the block has run
 * there. async() only posts. sync() and runOnMainThreadAndWait() off the main thread both go
 * through waitForBlockOn(), which waits on a condition variable and carries back any exception.
 */
#include "platform/dispatch/MainQueue.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainThread.h"

#include <condition_variable>
#include <exception>
#include <mutex>

namespace platform::dispatch {

void MainQueue::async(Block block) { MainRunLoop::shared().post(std::move(block)); }

void MainQueue::sync(const Block& block) {
    // The check comes before anything is posted, so a captured fatal stop leaves nothing queued.
    if (isMainThread()) diagnostics::fatalError("MainQueue::sync() called on the main thread would deadlock");
    waitForBlockOn([](Block posted) { MainRunLoop::shared().post(std::move(posted)); }, block);
}

void runOnMainThreadAndWait(const Block& block) {
    if (isMainThread())
        block();
    else
        MainQueue::sync(block);
}

void waitForBlockOn(const std::function<void(Block)>& post, const Block& block) {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr thrown;
    // The block refers to these locals by reference, so this function must not return before the
    // block has set done.
    post([&] {
        try {
            block();
        } catch (...) {
            thrown = std::current_exception();
        }
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_all();
    });
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
    // A block that throws ends the wait like any other, and its exception reaches the waiter.
    if (thrown) std::rethrow_exception(thrown);
}

} // namespace platform::dispatch
