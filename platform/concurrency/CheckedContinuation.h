#pragma once

// Checked one-shot continuations: a task waits on one until a completion elsewhere resumes it.
//
//     User user = co_await withCheckedContinuation<User>("restore()", [&](CheckedContinuation<User> continuation) {
//         MainQueue::async([continuation] { sdk.restore([continuation](User restored) {
//             std::move(continuation).resume(restored);
//         }); });
//     });
//
// The submit function runs at once, on the task's thread and in the same turn of its executor, before
// that executor is given up. Resuming is allowed from any thread, with a value, an error or an
// exception_ptr, and never runs the task inline: the task goes on, on a later turn, on the executor
// it waited on. Copies of a continuation share it: the first resume counts; another is a fatal
// error, naming the label, that does not throw (diagnostics::fatalErrorWithoutThrowing(): a resume
// may come on a thread with nobody to catch), and is ignored. When the last copy goes without any
// resume, that is a warning naming the label, and the task is resumed with ContinuationDropped
// rather than left suspended for ever. Reports go through platform/diagnostics/Report.h.
//
// Under ThreadSanitizer, resume from another thread with an error that owns its text (such as a
// platform::foundation::Error): libstdc++'s std::runtime_error family shares its text between the
// caller's temporary and the stored copy through a count that the sanitizer cannot see.

#include "platform/concurrency/Executor.h"
#include "platform/concurrency/Outcome.h"
#include "platform/diagnostics/Report.h"

#include <atomic>
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace platform::concurrency {

/// What a task waiting on a continuation receives when every copy was dropped without a resume.
// It owns its text: std::runtime_error shares a reference-counted one between copies, and that count,
// inside the uninstrumented standard library, is invisible to ThreadSanitizer.
class ContinuationDropped : public std::exception {
public:
    explicit ContinuationDropped(const std::string& label)
        : message_("continuation '" + label + "' was dropped without being resumed") {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

namespace detail {

template <class T>
struct ContinuationState {
    ContinuationState(std::string givenLabel, std::coroutine_handle<> waitingTask, Executor waitingOn)
        : label(std::move(givenLabel)), task(waitingTask), executor(waitingOn) {}

    const std::string label;
    const std::coroutine_handle<> task;
    const Executor executor;
    std::atomic<bool> resumed{false};
    Outcome<T> outcome; // written once, by whoever wins `resumed`, before the task is scheduled
};

/// Shared by every copy of one continuation.
template <class T>
class ContinuationResumer {
public:
    explicit ContinuationResumer(std::shared_ptr<ContinuationState<T>> state) : state_(std::move(state)) {}
    ContinuationResumer(const ContinuationResumer&) = delete;
    ContinuationResumer& operator=(const ContinuationResumer&) = delete;

    // The last copy is gone, so nobody can resume concurrently with this check.
    ~ContinuationResumer() {
        if (state_->resumed.load(std::memory_order_acquire)) return;
        diagnostics::warn("checked continuation '" + state_->label + "' was dropped without being resumed");
        std::exception_ptr dropped = std::make_exception_ptr(ContinuationDropped(state_->label));
        settle(Outcome<T>::failure(std::move(dropped)));
    }

    /// Answers false, changing nothing, when the continuation was resumed already.
    bool settle(Outcome<T> outcome) {
        // acq_rel: the winner's write of `outcome` must not move above the claim; losers only read.
        if (state_->resumed.exchange(true, std::memory_order_acq_rel)) return false;
        state_->outcome = std::move(outcome);
        // The queue behind schedule() orders the write above before the task reads it.
        schedule(state_->executor, state_->task);
        return true;
    }

    void settleOnce(Outcome<T> outcome) {
        if (!settle(std::move(outcome)))
            diagnostics::fatalErrorWithoutThrowing("checked continuation '" + state_->label +
                                                   "' was resumed more than once");
    }

    const std::string& label() const { return state_->label; }

private:
    std::shared_ptr<ContinuationState<T>> state_;
};

template <class T, class Submit>
class ContinuationAwaiter;

} // namespace detail

template <class T>
class CheckedContinuation {
public:
    template <class U = T>
        requires(!std::is_void_v<U>)
    void resume(std::type_identity_t<U> value) const&& { finish(Outcome<T>::success(std::move(value))); }
    void resume() const&& requires std::is_void_v<T> { finish(Outcome<T>::success()); }
    void resume(std::exception_ptr error) const&& { finish(Outcome<T>::failure(std::move(error))); }
    template <class Error>
        requires std::derived_from<std::decay_t<Error>, std::exception>
    void resumeThrowing(Error&& error) const&& {
        finish(Outcome<T>::failure(std::make_exception_ptr(std::forward<Error>(error))));
    }

    /// Empty for a moved-from continuation.
    std::string label() const { return resumer_ ? resumer_->label() : std::string(); }

private:
    template <class, class>
    friend class detail::ContinuationAwaiter;
    explicit CheckedContinuation(std::shared_ptr<detail::ContinuationResumer<T>> resumer)
        : resumer_(std::move(resumer)) {}

    void finish(Outcome<T> outcome) const {
        if (!resumer_) {
            diagnostics::fatalErrorWithoutThrowing("resumed a moved-from checked continuation");
            return;
        }
        resumer_->settleOnce(std::move(outcome));
    }

    std::shared_ptr<detail::ContinuationResumer<T>> resumer_;
};

namespace detail {

template <class T, class Submit>
class ContinuationAwaiter {
public:
    ContinuationAwaiter(std::string label, Submit submit) : label_(std::move(label)), submit_(std::move(submit)) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> task) {
        auto state = std::make_shared<ContinuationState<T>>(std::move(label_), task, currentExecutor());
        state_ = state;
        // From here on only locals are touched: once resumed, the task may run on another thread
        // and destroy its frame, this awaiter with it. The local resumer also keeps a continuation
        // that submit drops from being reported before an exception from submit is handled.
        auto resumer = std::make_shared<ContinuationResumer<T>>(state);
        Submit submit = std::move(submit_);
        std::exception_ptr thrown;
        try {
            submit(CheckedContinuation<T>(resumer));
        } catch (...) {
            thrown = std::current_exception();
        }
        // Resumed only once the handler above has let go of the exception, so that the task, on
        // its thread, is the exception's last owner. When it was resumed already, the report must
        // not throw: an exception out of here would resume the task a second time.
        if (thrown && !resumer->settle(Outcome<T>::failure(std::move(thrown))))
            diagnostics::fatalErrorWithoutThrowing("checked continuation '" + resumer->label() +
                                                   "' was resumed, then its submit function threw");
    }

    T await_resume() { return std::move(state_->outcome).take(); }

private:
    std::string label_;
    Submit submit_;
    std::shared_ptr<ContinuationState<T>> state_;
};

} // namespace detail

template <class T, class Submit>
    requires std::is_invocable_v<Submit&, CheckedContinuation<T>>
[[nodiscard]] detail::ContinuationAwaiter<T, Submit> withCheckedContinuation(std::string label, Submit submit) {
    return detail::ContinuationAwaiter<T, Submit>(std::move(label), std::move(submit));
}

} // namespace platform::concurrency
