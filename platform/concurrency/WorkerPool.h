#pragma once

// The shared pool of worker threads on which tasks run while they are not on the main actor. A few
// threads, created on first use and alive until the process exits. post() may be called from any
// thread; blocks start in the order posted but, with several threads, may run at the same time.

#include "platform/dispatch/WorkQueue.h"

namespace platform::concurrency {

class WorkerPool : public dispatch::WorkQueue {
public:
    static WorkerPool& shared();

    /// True on one of the pool's own threads.
    static bool isCurrentThreadInPool() { return shared().isCurrent(); }

private:
    WorkerPool();
};

} // namespace platform::concurrency
