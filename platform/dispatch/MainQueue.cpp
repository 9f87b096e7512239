#include "platform/dispatch/MainQueue.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainThread.h"

#include <condition_variable>
#include <mutex>

namespace platform::dispatch {

void MainQueue::async(Block block) { MainRunLoop::shared().post(std::move(block)); }

void MainQueue::sync(const Block& block) {
    if (isMainThread()) {
        diagnostics::report(diagnostics::Severity::Fatal, "MainQueue::sync() called on the main thread would deadlock");
        return;
    }
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    MainRunLoop::shared().post([&] {
        block();
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_all();
    });
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
}

} // namespace platform::dispatch
