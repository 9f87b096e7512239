#include "platform/dispatch/MainThreadChecker.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainThread.h"

#include <string>

namespace platform::dispatch {

void requireMainThread(std::string_view method) {
    if (isMainThread()) return;
    diagnostics::fatalError(std::string(method) + " must be used from main thread only");
}

} // namespace platform::dispatch
