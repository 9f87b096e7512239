/*
 * Runs posted blocks on detached threads that share one State: a deque under a mutex, a condition
 * variable and an optional exception handler. Each thread loops in serve(), taking the front block
 * and running it with the lock released. post() appends under the lock and wakes one waiting
 * thread.
 */
#include "platform/dispatch/WorkQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform::dispatch {
namespace {
// The queue whose thread this is, if any.
thread_local const void* servingQueue = nullptr;
} // namespace

struct WorkQueue::State {
    explicit State(ExceptionHandler handler) : exceptionHandler(std::move(handler)) {}

    const ExceptionHandler exceptionHandler;
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<Block> blocks;

    void run(const Block& block) const {
        // Without a handler, the exception leaves serve() and its thread, which ends the process
        // through std::terminate.
        if (!exceptionHandler) return block();
        try {
            block();
        } catch (...) {
            exceptionHandler(std::current_exception());
        }
    }

    void serve() {
        // Set before any block runs, so isCurrent() answers true from within a block.
        servingQueue = this;
        std::unique_lock lock(mutex);
        for (;;) {
            posted.wait(lock, [&] { return !blocks.empty(); });
            Block block = std::move(blocks.front());
            blocks.pop_front();
            lock.unlock();
            run(block);
            block = nullptr; // what the block held goes before the next one starts, not under the lock
            lock.lock();
        }
    }
};

WorkQueue::WorkQueue(unsigned threadCount, ExceptionHandler exceptionHandler)
    : state_(std::make_shared<State>(std::move(exceptionHandler))) {
    // Each thread holds its own shared_ptr to the State, so the State outlives the WorkQueue
    // object.
    for (unsigned i = 0; i < threadCount; ++i) std::thread([state = state_] { state->serve(); }).detach();
}

void WorkQueue::post(Block block) {
    {
        std::lock_guard lock(state_->mutex);
        state_->blocks.push_back(std::move(block));
    }
    state_->posted.notify_one();
}

bool WorkQueue::isCurrent() const { return servingQueue == state_.get(); }

} // namespace platform::dispatch
