#pragma once

// A task: a C++20 coroutine that produces a T (or nothing) and may suspend. A Task is lazy: its body
// starts only when another task awaits it (`co_await someTask()`, which continues on whichever
// executor the awaited task finished on) or when spawn() (Spawn.h) starts it. What the body throws
// is rethrown to the awaiting task. Destroying a Task that never started destroys its frame without
// running anything.

#include "platform/concurrency/Outcome.h"

#include <coroutine>
#include <stdexcept>
#include <utility>

namespace platform::concurrency {

template <class T = void>
class Task;

namespace detail {

template <class T>
class TaskPromiseBase {
public:
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> finished) noexcept {
            const std::coroutine_handle<> continuation = finished.promise().continuation_;
            return continuation ? continuation : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() { outcome_ = Outcome<T>::failure(std::current_exception()); }

    std::coroutine_handle<> continuation_;
    Outcome<T> outcome_;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    void return_value(T value) { this->outcome_ = Outcome<T>::success(std::move(value)); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    void return_void() { outcome_ = Outcome<void>::success(); }
};

} // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using value_type = T;

    Task(Task&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (coroutine_) coroutine_.destroy();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (coroutine_) coroutine_.destroy();
    }

    /// Starts the body and suspends the awaiting task until it ends (symmetric transfer, no thread hop).
    auto operator co_await() && noexcept {
        struct Awaiter {
            std::coroutine_handle<promise_type> task;
            bool await_ready() const noexcept { return !task; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
                task.promise().continuation_ = awaiting;
                return task;
            }
            T await_resume() {
                if (!task) throw std::logic_error("awaited a Task that holds no coroutine (moved from?)");
                return std::move(task.promise().outcome_).take();
            }
        };
        return Awaiter{coroutine_};
    }

private:
    friend promise_type;
    explicit Task(std::coroutine_handle<promise_type> coroutine) : coroutine_(coroutine) {}

    std::coroutine_handle<promise_type> coroutine_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

} // namespace detail

} // namespace platform::concurrency
