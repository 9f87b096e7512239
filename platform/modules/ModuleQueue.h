#pragma once

// The module framework's serial queue for asynchronous module work: the observing hooks run here.
// Blocks run one at a time, in the order posted, on one thread of the queue's own (neither the
// main thread nor the JavaScript thread). post() and call() may be called from any thread. The
// queue lives until the process exits, so a block may outlive whatever posted it.

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace platform::modules {

class ModuleQueue {
public:
    using Block = std::function<void()>;

    static ModuleQueue& shared();

    void post(Block block);
    /// True on the queue's own thread.
    bool isCurrent() const;

    /// Runs `work` on the queue after every block posted before it; the future carries its result
    /// or its exception. Tests wait on it to know that earlier hooks have run.
    template <typename Work>
    auto call(Work work) -> std::future<std::invoke_result_t<Work&>> {
        using Result = std::invoke_result_t<Work&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

private:
    ModuleQueue();
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform::modules
