#include "tests/harness/Harness.h"

#include <stdexcept>

namespace harness {

bool pumpUntil(const std::function<bool()>& done, const std::string& what) {
    if (platform::dispatch::MainRunLoop::shared().runUntil(done)) return true;
    // Outside a test nobody would read a recorded failure, and the caller would go on as if it had happened.
    if (!testing::UnitTest::GetInstance()->current_test_info()) throw std::runtime_error("never happened: " + what);
    ADD_FAILURE() << "never happened: " << what;
    return false;
}

void drainMainRunLoop() { platform::dispatch::MainRunLoop::shared().drain(); }

void settleJavaScriptThread() {
    // The JavaScript thread lets go of each block before it starts the next, so once this empty
    // block has run, every block before it is gone.
    auto settled = platform::host::JavaScriptThread::shared().call([] {});
    wakeMainRunLoopAfterJavaScriptThread();
    await(std::move(settled), "the JavaScript thread to settle");
}

void wakeMainRunLoopAfterJavaScriptThread() {
    platform::host::JavaScriptThread::shared().post([] { platform::dispatch::MainRunLoop::shared().wake(); });
}

std::string mainThreadMisuse(std::string_view method) {
    return std::string(method) + " must be used from main thread only";
}

std::vector<std::string> reportedTexts(const platform::diagnostics::ReportCapture& capture) {
    std::vector<std::string> texts;
    for (const auto& report : capture.reports())
        texts.push_back((report.severity == platform::diagnostics::Severity::Fatal ? "" : "(warning) ") + report.text);
    return texts;
}

} // namespace harness
