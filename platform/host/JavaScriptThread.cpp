#include "platform/host/JavaScriptThread.h"

#include "platform/diagnostics/Report.h"
#include "platform/host/JsError.h"

#include <string>

namespace platform::host {

JavaScriptThread& JavaScriptThread::shared() {
    // Never destroyed: native threads may post to JavaScript until the process exits.
    static JavaScriptThread* thread = new JavaScriptThread;
    return *thread;
}

void JavaScriptThread::requireCurrent(std::string_view entryPoint) {
    if (shared().isCurrent()) return;
    const std::string text = std::string(entryPoint) + " called off the JavaScript thread";
    diagnostics::report(diagnostics::Severity::Fatal, text);
    throw JsError(text);
}

} // namespace platform::host
