#include "platform/host/JavaScriptThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform::host {

struct JavaScriptThread::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Block> blocks;
    std::thread::id threadId;
};

JavaScriptThread& JavaScriptThread::shared() {
    // Never destroyed: native threads may post to JavaScript until the process exits.
    static JavaScriptThread* thread = new JavaScriptThread;
    return *thread;
}

JavaScriptThread::JavaScriptThread() : state_(new State) {
    std::thread worker([state = state_] {
        std::unique_lock lock(state->mutex);
        for (;;) {
            state->changed.wait(lock, [&] { return !state->blocks.empty(); });
            Block block = std::move(state->blocks.front());
            state->blocks.pop_front();
            lock.unlock();
            block();
            block = nullptr;
            lock.lock();
        }
    });
    {
        std::lock_guard lock(state_->mutex);
        state_->threadId = worker.get_id();
    }
    worker.detach();
}

void JavaScriptThread::post(Block block) {
    {
        std::lock_guard lock(state_->mutex);
        state_->blocks.push_back(std::move(block));
    }
    state_->changed.notify_one();
}

bool JavaScriptThread::isCurrent() const {
    std::lock_guard lock(state_->mutex);
    return state_->threadId == std::this_thread::get_id();
}

} // namespace platform::host
