#pragma once

// The two places where a task runs: the main actor (the main thread, each stretch of a task a turn
// of the main run loop) and the shared worker pool. `co_await onMainActor();` and
// `co_await onWorkerPool();` move the running task there; a hop to the executor the task is already
// on continues in place, without a suspension. Any other hop suspends the task and resumes it on a
// later turn of the target, so a task on the main actor that waits gives the main thread back.
// Each stretch of a task on the main actor is one step: it begins when the main run loop resumes the
// task and ends when the task next suspends or ends.

#include <coroutine>

namespace platform::concurrency {

enum class Executor { MainActor, WorkerPool };

/// The main actor on the main thread, the worker pool anywhere else (a task that was resumed on some
/// other thread goes on in the pool when it next waits).
Executor currentExecutor();
bool isRunningOn(Executor executor);

/// True while the current thread runs a step of a task on the main actor, including whatever the
/// step calls inline; false in any other work of the main thread (a main-queue block of its own, a
/// test calling directly) and on every other thread.
bool isRunningMainActorStep();

/// Resumes `coroutine` on a later turn of `executor`. Any thread.
void schedule(Executor executor, std::coroutine_handle<> coroutine);

namespace detail {

enum class HopMode { ContinueInPlace, AlwaysSuspend };

struct Hop {
    Executor target;
    HopMode mode;

    bool await_ready() const { return mode == HopMode::ContinueInPlace && isRunningOn(target); }
    // `target` is passed by value: once scheduled, the frame holding this awaiter may already be
    // running, or gone, on the other thread.
    void await_suspend(std::coroutine_handle<> coroutine) const { schedule(target, coroutine); }
    void await_resume() const {}
};

} // namespace detail

[[nodiscard]] inline detail::Hop onMainActor() { return {Executor::MainActor, detail::HopMode::ContinueInPlace}; }
[[nodiscard]] inline detail::Hop onWorkerPool() { return {Executor::WorkerPool, detail::HopMode::ContinueInPlace}; }

} // namespace platform::concurrency
