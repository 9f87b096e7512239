#pragma once

// The JavaScript side's one thread. Every call from JavaScript into native code arrives on it, and
// native code that delivers something to JavaScript (an event, a promise's outcome, a callback)
// posts it here. Blocks run one at a time, in the order posted; post() and call() may be called
// from any thread. The thread lives until the process exits. An exception that a block lets out
// (a JavaScript callback that throws) is reported as an uncaught JavaScript error, a warning, and
// the thread goes on with its next block.

#include "platform/dispatch/WorkQueue.h"

#include <string_view>

namespace platform::host {

class JavaScriptThread : public dispatch::WorkQueue {
public:
    static JavaScriptThread& shared();

    /// Entry points that only the JavaScript side may call check it with this: off the JavaScript
    /// thread, a fatal error naming `entryPoint`, so the call stops here.
    static void requireCurrent(std::string_view entryPoint);

private:
    JavaScriptThread();
};

} // namespace platform::host
