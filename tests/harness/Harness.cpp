#include "tests/harness/Harness.h"

namespace harness {

bool pumpUntil(const std::function<bool()>& done, const std::string& what) {
    const bool happened = platform::dispatch::MainRunLoop::shared().runUntil(done);
    EXPECT_TRUE(happened) << "never happened: " << what;
    return happened;
}

void drainMainRunLoop() { platform::dispatch::MainRunLoop::shared().drain(); }

void settleJavaScriptThread() {
    onJavaScriptThread([] {});
}

} // namespace harness
