#pragma once

// Threads of their own that run posted blocks, taken in the order posted: with one thread, one
// at a time and in order (the JavaScript thread, the module framework's queue); with several, at
// the same time (the worker pool). post() and call() may be called from any thread. The threads
// run until the process exits and are never joined, so a block may outlive whatever posted it;
// owners keep their queue for the process's life. An exception that a posted block lets out goes
// to the queue's exception handler, and the thread goes on with its next block; a queue without
// one ends the process (std::terminate), as an exception that leaves a thread does.

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace platform::dispatch {

class WorkQueue {
public:
    using Block = std::function<void()>;
    /// Called on the queue's thread with what a block threw.
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    explicit WorkQueue(unsigned threadCount, ExceptionHandler exceptionHandler = {});
    virtual ~WorkQueue() = default;
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void post(Block block);
    /// True on one of this queue's own threads.
    bool isCurrent() const;

    /// Runs `work` here; the future carries its result or its exception. With one thread, it runs
    /// after every block posted before it.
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
