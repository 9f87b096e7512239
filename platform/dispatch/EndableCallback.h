#pragma once

// A callback that its owner can end from any thread: once end() has returned, no new call starts.
// end() never waits: a call already running on another thread goes on to its end, since it may
// itself be waiting for the thread that ends it. No lock is held while the callback runs, so
// calls from several threads may run at the same time, and a call may end its own callback. What
// the callback captured is released once it has been ended and no call of it is running, on the
// thread that gets there last (end(), or the last running call as it returns, even by throwing),
// never under a lock and never from under a running call.

#include <functional>
#include <mutex>
#include <utility>

namespace platform::dispatch {

template <class... Arguments>
class EndableCallback {
public:
    explicit EndableCallback(std::function<void(Arguments...)> callback) : callback_(std::move(callback)) {}
    EndableCallback(const EndableCallback&) = delete;
    EndableCallback& operator=(const EndableCallback&) = delete;

    void operator()(Arguments... arguments) {
        {
            std::lock_guard lock(mutex_);
            if (ended_) return;
            ++callsInProgress_;
        }
        struct CallEnds {
            EndableCallback& callback;
            ~CallEnds() {
                std::function<void(Arguments...)> released;
                {
                    std::lock_guard lock(callback.mutex_);
                    --callback.callsInProgress_;
                    released = callback.takeIfReleasable();
                }
            }
        } callEnds{*this};
        // Unchanged while any call runs: it is only let go once none does and none can start.
        callback_(std::forward<Arguments>(arguments)...);
    }

    void end() {
        std::function<void(Arguments...)> released;
        std::lock_guard lock(mutex_);
        ended_ = true;
        released = takeIfReleasable();
        // `released` goes after the lock: it is declared first, so destroyed last.
    }

private:
    /// The callback, moved out for its caller to drop after unlocking, once ended and idle. Locked.
    std::function<void(Arguments...)> takeIfReleasable() {
        if (!ended_ || callsInProgress_ != 0) return nullptr;
        return std::exchange(callback_, nullptr);
    }

    std::mutex mutex_;
    bool ended_ = false;
    int callsInProgress_ = 0;
    std::function<void(Arguments...)> callback_;
};

} // namespace platform::dispatch
