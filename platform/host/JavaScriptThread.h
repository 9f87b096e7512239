#pragma once

// The JavaScript side's one thread. Every call from JavaScript into native code arrives on it, and
// native code that delivers something to JavaScript (an event, a promise's outcome, a callback)
// posts it here. Blocks run one at a time, in the order posted; post() and call() may be called
// from any thread. The thread lives until the process exits.

#include "platform/dispatch/SerialThread.h"

namespace platform::host {

class JavaScriptThread : public dispatch::SerialThread {
public:
    static JavaScriptThread& shared();

private:
    JavaScriptThread() = default;
};

} // namespace platform::host
