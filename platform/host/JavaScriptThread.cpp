#include "platform/host/JavaScriptThread.h"

#include "platform/diagnostics/Report.h"
#include "platform/host/JsError.h"

#include <exception>
#include <string>

namespace platform::host {
namespace {

void reportUncaughtError(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const JsError& thrown) {
        // what() would end at a NUL that the JavaScript text may hold.
        diagnostics::warn("uncaught JavaScript error: " + thrown.message());
    } catch (const std::exception& thrown) {
        diagnostics::warn(std::string("uncaught JavaScript error: ") + thrown.what());
    } catch (...) {
        diagnostics::warn("uncaught JavaScript error");
    }
}

} // namespace

JavaScriptThread::JavaScriptThread() : WorkQueue(1, reportUncaughtError) {}

JavaScriptThread& JavaScriptThread::shared() {
    // Never destroyed: native threads may post to JavaScript until the process exits.
    static JavaScriptThread* thread = new JavaScriptThread;
    return *thread;
}

void JavaScriptThread::requireCurrent(std::string_view entryPoint) {
    if (shared().isCurrent()) return;
    diagnostics::fatalError(std::string(entryPoint) + " called off the JavaScript thread");
}

} // namespace platform::host
