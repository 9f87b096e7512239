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

} // namespace harness
