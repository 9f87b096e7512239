#pragma once

// A thread of its own that runs posted blocks one at a time, in the order posted. post() and
// call() may be called from any thread. The thread runs until the process exits and is never
// joined, so a block may outlive whatever posted it; owners keep their instance for the process's
// life (the JavaScript thread, the module framework's serial queue).

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace platform::dispatch {

class SerialThread {
public:
    using Block = std::function<void()>;

    SerialThread();
    virtual ~SerialThread() = default;
    SerialThread(const SerialThread&) = delete;
    SerialThread& operator=(const SerialThread&) = delete;

    void post(Block block);
    /// True on this thread.
    bool isCurrent() const;

    /// Runs `work` here after every block posted before it; the future carries its result or its
    /// exception.
    template <typename Work>
    auto call(Work work) -> std::future<std::invoke_result_t<Work&>> {
        using Result = std::invoke_result_t<Work&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform::dispatch
