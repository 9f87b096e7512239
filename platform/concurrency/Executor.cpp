#include "platform/concurrency/Executor.h"

#include "platform/concurrency/WorkerPool.h"
#include "platform/dispatch/MainRunLoop.h"
#include "platform/dispatch/MainThread.h"

#include <utility>

namespace platform::concurrency {
namespace {

// Only the main thread ever sets it: main-actor steps run there alone.
thread_local bool runningMainActorStep = false;

/// Marks the current thread as running a main-actor step for as long as it lives.
class MainActorStep {
public:
    MainActorStep() : outer_(std::exchange(runningMainActorStep, true)) {}
    ~MainActorStep() { runningMainActorStep = outer_; }
    MainActorStep(const MainActorStep&) = delete;
    MainActorStep& operator=(const MainActorStep&) = delete;

private:
    bool outer_;
};

} // namespace

Executor currentExecutor() { return dispatch::isMainThread() ? Executor::MainActor : Executor::WorkerPool; }

bool isRunningOn(Executor executor) {
    switch (executor) {
    case Executor::MainActor: return dispatch::isMainThread();
    case Executor::WorkerPool: return WorkerPool::isCurrentThreadInPool();
    }
    return false;
}

bool isRunningMainActorStep() { return runningMainActorStep; }

void schedule(Executor executor, std::coroutine_handle<> coroutine) {
    switch (executor) {
    case Executor::MainActor:
        dispatch::MainRunLoop::shared().post([coroutine] {
            const MainActorStep step;
            coroutine.resume();
        });
        return;
    case Executor::WorkerPool: WorkerPool::shared().post([coroutine] { coroutine.resume(); }); return;
    }
}

} // namespace platform::concurrency
