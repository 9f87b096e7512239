/*
 * Keeps the main run loop's blocks under one mutex and condition variable: post(), stop() and
 * wake() change state under the lock and notify after releasing it. run(), runUntil() and drain()
 * all take blocks through runOne(), which runs the front block with the lock released, so a block
 * may post more without deadlocking.
 */
#include "platform/dispatch/MainRunLoop.h"

#include "platform/dispatch/MainThreadChecker.h"

namespace platform::dispatch {

MainRunLoop& MainRunLoop::shared() {
    static MainRunLoop* loop = new MainRunLoop; // never destroyed: other threads may post until exit
    return *loop;
}

void MainRunLoop::post(Block block) {
    {
        std::lock_guard lock(mutex_);
        blocks_.push_back(std::move(block));
    }
    changed_.notify_all();
}

// Entered and left with the lock held; on an empty queue it answers false without unlocking.
bool MainRunLoop::runOne(std::unique_lock<std::mutex>& lock) {
    if (blocks_.empty()) return false;
    Block block = std::move(blocks_.front());
    blocks_.pop_front();
    lock.unlock();
    block();
    block = nullptr; // whatever the block held goes now, on the main thread, not under the lock
    lock.lock();
    return true;
}

void MainRunLoop::run() {
    requireMainThread("MainRunLoop::run()");
    std::unique_lock lock(mutex_);
    while (!stopRequested_) {
        if (!runOne(lock)) changed_.wait(lock, [&] { return stopRequested_ || !blocks_.empty(); });
    }
    // Cleared on the way out, so each later run() needs a stop() of its own.
    stopRequested_ = false;
}

void MainRunLoop::stop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    changed_.notify_all();
}

bool MainRunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    requireMainThread("MainRunLoop::runUntil()");
    const auto giveUp = std::chrono::steady_clock::now() + guard;
    std::unique_lock lock(mutex_);
    for (;;) {
        lock.unlock();
        const bool finished = done();
        lock.lock();
        if (finished) return true;
        if (runOne(lock)) continue;
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        // Another thread may make done() true without posting anything; look again shortly.
        const unsigned long seen = wakeups_;
        changed_.wait_for(lock, std::chrono::milliseconds(1), [&] { return !blocks_.empty() || wakeups_ != seen; });
    }
}

bool MainRunLoop::drain() {
    requireMainThread("MainRunLoop::drain()");
    std::unique_lock lock(mutex_);
    bool ranAny = false;
    while (runOne(lock)) ranAny = true;
    return ranAny;
}

void MainRunLoop::wake() {
    {
        std::lock_guard lock(mutex_);
        ++wakeups_;
    }
    changed_.notify_all();
}

} // namespace platform::dispatch
