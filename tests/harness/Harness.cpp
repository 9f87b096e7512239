#include "tests/harness/Harness.h"

namespace harness {

bool pumpUntil(const std::function<bool()>& done, const std::string& what) {
    const bool happened = platform::dispatch::MainRunLoop::shared().runUntil(done);
    EXPECT_TRUE(happened) << "never happened: " << what;
    return happened;
}

void drainMainRunLoop() { platform::dispatch::MainRunLoop::shared().drain(); }

void settleJavaScriptThread() {
    // The JavaScript thread lets go of each block before it starts the next, so once this empty
    // block has run, every block before it is gone.
    await(platform::host::JavaScriptThread::shared().call([] {}), "the JavaScript thread to settle");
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
