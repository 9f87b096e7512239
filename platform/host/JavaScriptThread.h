#pragma once

// The JavaScript side's one thread. Every call from JavaScript into native code arrives on it, and
// native code that delivers something to JavaScript (an event, a promise's outcome, a callback)
// posts it here. Blocks run one at a time, in the order posted; post() and call() may be called
// from any thread. The thread lives until the process exits.

#include "platform/dispatch/WorkQueue.h"

namespace platform::host {

class JavaScriptThread : public dispatch::WorkQueue {
public:
    static JavaScriptThread& shared();

private:
    JavaScriptThread() : WorkQueue(1) {}
};

} // namespace platform::host
