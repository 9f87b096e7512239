#include "platform/concurrency/Executor.h"

#include "platform/concurrency/WorkerPool.h"
#include "platform/dispatch/MainRunLoop.h"
#include "platform/dispatch/MainThread.h"

namespace platform::concurrency {

Executor currentExecutor() { return dispatch::isMainThread() ? Executor::MainActor : Executor::WorkerPool; }

bool isRunningOn(Executor executor) {
    switch (executor) {
    case Executor::MainActor: return dispatch::isMainThread();
    case Executor::WorkerPool: return WorkerPool::isCurrentThreadInPool();
    }
    return false;
}

void schedule(Executor executor, std::coroutine_handle<> coroutine) {
    auto resume = [coroutine] { coroutine.resume(); };
    switch (executor) {
    case Executor::MainActor: dispatch::MainRunLoop::shared().post(resume); return;
    case Executor::WorkerPool: WorkerPool::shared().post(resume); return;
    }
}

} // namespace platform::concurrency
