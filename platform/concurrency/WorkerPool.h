#pragma once

// The shared pool of worker threads on which tasks run while they are not on the main actor. A few
// threads, created on first use and alive until the process exits. post() may be called from any
// thread; blocks start in the order posted but, with several threads, may run at the same time.

#include <functional>

namespace platform::concurrency {

class WorkerPool {
public:
    using Block = std::function<void()>;

    static WorkerPool& shared();

    void post(Block block);
    /// True on one of the pool's own threads.
    static bool isCurrentThreadInPool();

private:
    WorkerPool();
    struct State;
    State* state_; // never freed: the threads outlive every static destructor
};

} // namespace platform::concurrency
