#pragma once

// The JavaScript side's one thread. Every call from JavaScript into native code arrives on it, and
// native code that delivers something to JavaScript (an event, a promise's outcome, a callback)
// posts it here. Blocks run one at a time, in the order posted; post() may be called from any
// thread. The thread lives until the process exits.

#include <functional>
#include <future>
#include <type_traits>

namespace platform::host {

class JavaScriptThread {
public:
    using Block = std::function<void()>;

    static JavaScriptThread& shared();

    void post(Block block);
    bool isCurrent() const;

    /// Runs `work` on the JavaScript thread; the future carries its result or its exception.
    template <typename Work>
    auto call(Work work) -> std::future<std::invoke_result_t<Work&>> {
        using Result = std::invoke_result_t<Work&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

private:
    JavaScriptThread();
    struct State;
    State* state_;
};

} // namespace platform::host
