#pragma once

// The module framework's serial queue for asynchronous module work: the observing hooks run here.
// Blocks run one at a time, in the order posted, on one thread of the queue's own (neither the
// main thread nor the JavaScript thread). post() and call() may be called from any thread; tests
// wait on call() to know that earlier hooks have run. The queue lives until the process exits.

#include "platform/dispatch/WorkQueue.h"

namespace platform::modules {

class ModuleQueue : public dispatch::WorkQueue {
public:
    static ModuleQueue& shared();

private:
    ModuleQueue() : WorkQueue(1) {}
};

} // namespace platform::modules
