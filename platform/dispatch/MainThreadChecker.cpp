/*
 * Both checks build one message, e.g. "MainRunLoop::run() must be used from main thread only".
 * requireMainThread() reports it through fatalError(), which stops, and reportUnlessMainThread()
 * through fatalErrorWithoutThrowing(), which may return.
 */
#include "platform/dispatch/MainThreadChecker.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainThread.h"

#include <string>

namespace platform::dispatch {
namespace {

std::string misuse(std::string_view method) { return std::string(method) + " must be used from main thread only"; }

} // namespace

void requireMainThread(std::string_view method) {
    if (isMainThread()) return;
    diagnostics::fatalError(misuse(method));
}

void reportUnlessMainThread(std::string_view method) noexcept {
    if (isMainThread()) return;
    diagnostics::fatalErrorWithoutThrowing(misuse(method));
}

} // namespace platform::dispatch
