#include "platform/dispatch/SerialThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform::dispatch {

struct SerialThread::State {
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

SerialThread::SerialThread() : state_(std::make_shared<State>()) {
    std::lock_guard lock(state_->mutex); // the thread id is read under the same lock
    std::thread worker([state = state_] { state->serve(); });
    state_->threadId = worker.get_id();
    worker.detach();
}

void SerialThread::post(Block block) {
    {
        std::lock_guard lock(state_->mutex);
        state_->blocks.push_back(std::move(block));
    }
    state_->posted.notify_one();
}

bool SerialThread::isCurrent() const {
    std::lock_guard lock(state_->mutex);
    return state_->threadId == std::this_thread::get_id();
}

} // namespace platform::dispatch
