#pragma once

// Starts a task that nobody awaits. spawn(body, completion) returns at once; body() is called and
// its Task run on the worker pool, never in the caller. The callable and its captures live until
// the task has ended, so a coroutine lambda may use its captures across suspensions. `completion`
// receives the Outcome on the thread where the task ended and must not throw.

#include "platform/concurrency/Executor.h"
#include "platform/concurrency/Outcome.h"
#include "platform/concurrency/Task.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace platform::concurrency {

/// The T of the Task<T> that a body returns.
template <class Body>
using TaskResultOf = typename std::invoke_result_t<Body&>::value_type;

namespace detail {

/// A coroutine that starts at once and frees itself when it ends.
struct DetachedCoroutine {
    struct promise_type {
        DetachedCoroutine get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

// Body and completion are parameters, so the coroutine frame owns them until the end.
template <class Body, class Completion>
DetachedCoroutine runDetached(Body body, Completion completion) {
    using T = TaskResultOf<Body>;
    co_await Hop{Executor::WorkerPool, HopMode::AlwaysSuspend};
    Outcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await body();
            outcome = Outcome<T>::success();
        } else {
            outcome = Outcome<T>::success(co_await body());
        }
    } catch (...) {
        outcome = Outcome<T>::failure(std::current_exception());
    }
    completion(std::move(outcome));
}

} // namespace detail

template <class Body, class Completion>
    requires std::is_invocable_v<Completion&, Outcome<TaskResultOf<Body>>>
void spawn(Body body, Completion completion) { detail::runDetached(std::move(body), std::move(completion)); }

} // namespace platform::concurrency
