#include "platform/host/JavaScriptThread.h"

namespace platform::host {

JavaScriptThread& JavaScriptThread::shared() {
    // Never destroyed: native threads may post to JavaScript until the process exits.
    static JavaScriptThread* thread = new JavaScriptThread;
    return *thread;
}

} // namespace platform::host
