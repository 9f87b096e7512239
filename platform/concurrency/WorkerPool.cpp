#include "platform/concurrency/WorkerPool.h"

#include <algorithm>
#include <thread>

namespace platform::concurrency {

WorkerPool& WorkerPool::shared() {
    static WorkerPool* pool = new WorkerPool; // never destroyed: tasks may post until exit
    return *pool;
}

WorkerPool::WorkerPool() : WorkQueue(std::clamp(std::thread::hardware_concurrency(), 2u, 4u)) {}

} // namespace platform::concurrency
