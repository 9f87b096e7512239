#include "platform/concurrency/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform::concurrency {
namespace {
thread_local bool onPoolThread = false;
} // namespace

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Block> blocks;
};

WorkerPool& WorkerPool::shared() {
    static WorkerPool* pool = new WorkerPool; // never destroyed: tasks may post until exit
    return *pool;
}

WorkerPool::WorkerPool() : state_(new State) {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    for (unsigned i = 0; i < threads; ++i) {
        std::thread([state = state_] {
            onPoolThread = true;
            std::unique_lock lock(state->mutex);
            for (;;) {
                state->changed.wait(lock, [&] { return !state->blocks.empty(); });
                Block block = std::move(state->blocks.front());
                state->blocks.pop_front();
                lock.unlock();
                block();
                block = nullptr; // what the block held goes now, outside the lock
                lock.lock();
            }
        }).detach();
    }
}

void WorkerPool::post(Block block) {
    {
        std::lock_guard lock(state_->mutex);
        state_->blocks.push_back(std::move(block));
    }
    state_->changed.notify_one();
}

bool WorkerPool::isCurrentThreadInPool() { return onPoolThread; }

} // namespace platform::concurrency
