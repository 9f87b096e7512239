#pragma once

// A callback that its owner can end from any thread: once end() has returned, the callback never
// starts again, and end() waits for a call in progress on another thread. A call may end its own
// callback (end() from inside it returns at once). What the callback captured is released once it
// has been ended and no call of it is running, never from under a running call, even one that
// throws. Calls from several threads run one at a time.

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
        std::lock_guard lock(mutex_);
        if (ended_) return;
        ++callsInProgress_;
        struct CallEnds {
            EndableCallback& callback;
            ~CallEnds() {
                --callback.callsInProgress_;
                callback.releaseIfEnded();
            }
        } callEnds{*this};
        callback_(std::forward<Arguments>(arguments)...);
    }

    void end() {
        std::lock_guard lock(mutex_);
        ended_ = true;
        releaseIfEnded();
    }

private:
    void releaseIfEnded() {
        if (ended_ && callsInProgress_ == 0) callback_ = nullptr;
    }

    std::recursive_mutex mutex_; // recursive: a running call may end its own callback
    bool ended_ = false;
    int callsInProgress_ = 0;
    std::function<void(Arguments...)> callback_;
};

} // namespace platform::dispatch
