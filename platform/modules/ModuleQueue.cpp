#include "platform/modules/ModuleQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform::modules {

struct ModuleQueue::State {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<Block> blocks;
    std::thread::id threadId;

    void serve() {
        std::unique_lock lock(mutex);
        for (;;) {
            posted.wait(lock, [&] { return !blocks.empty(); });
            Block block = std::move(blocks.front());
            blocks.pop_front();
            lock.unlock();
            block();
            block = nullptr; // what the block held goes before the next one starts, not under the lock
            lock.lock();
        }
    }
};

ModuleQueue& ModuleQueue::shared() {
    // Never destroyed: hooks may be posted until the process exits.
    static ModuleQueue* queue = new ModuleQueue;
    return *queue;
}

ModuleQueue::ModuleQueue() : state_(std::make_shared<State>()) {
    std::lock_guard lock(state_->mutex); // the thread id is read under the same lock
    std::thread worker([state = state_] { state->serve(); });
    state_->threadId = worker.get_id();
    worker.detach();
}

void ModuleQueue::post(Block block) {
    {
        std::lock_guard lock(state_->mutex);
        state_->blocks.push_back(std::move(block));
    }
    state_->posted.notify_one();
}

bool ModuleQueue::isCurrent() const {
    std::lock_guard lock(state_->mutex);
    return state_->threadId == std::this_thread::get_id();
}

} // namespace platform::modules
