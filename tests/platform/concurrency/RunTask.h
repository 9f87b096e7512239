#pragma once

// Runs a task to its end from a test on the main thread: spawns it, pumps the main run loop until it
// has ended (so that its turns on the main actor happen), and answers its value or rethrows.

#include "platform/concurrency/Spawn.h"
#include "platform/dispatch/MainRunLoop.h"
#include "tests/harness/Harness.h"

#include <memory>
#include <mutex>
#include <utility>

namespace concurrency_test {

/// What a spawned task left behind; shared, so that a test that gives up never leaves it dangling.
template <class T>
struct TaskEnd {
    std::mutex mutex;
    platform::concurrency::Outcome<T> outcome;

    bool ended() {
        std::lock_guard lock(mutex);
        return !outcome.isEmpty();
    }
    T take() {
        std::lock_guard lock(mutex);
        return std::move(outcome).take();
    }
};

template <class Body>
std::shared_ptr<TaskEnd<platform::concurrency::TaskResultOf<Body>>> start(Body body) {
    using T = platform::concurrency::TaskResultOf<Body>;
    auto end = std::make_shared<TaskEnd<T>>();
    platform::concurrency::spawn(std::move(body), [end](platform::concurrency::Outcome<T> outcome) {
        {
            std::lock_guard lock(end->mutex);
            end->outcome = std::move(outcome);
        }
        platform::dispatch::MainRunLoop::shared().wake();
    });
    return end;
}

template <class T>
T finish(const std::shared_ptr<TaskEnd<T>>& end) {
    harness::pumpUntil([&] { return end->ended(); }, "the task to end");
    return end->take();
}

template <class Body>
platform::concurrency::TaskResultOf<Body> runTask(Body body) {
    return finish(start(std::move(body)));
}

} // namespace concurrency_test
