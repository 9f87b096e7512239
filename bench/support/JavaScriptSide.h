#pragma once

// What benchmarks use to play the JavaScript side from the main thread: a call run on the
// JavaScript thread while the main run loop keeps turning (so that hand-offs to the main queue go
// on), and waits that end when the outcome is there, not after a fixed time.

#include "platform/dispatch/MainRunLoop.h"
#include "platform/host/JavaScriptThread.h"

#include <chrono>
#include <future>
#include <stdexcept>
#include <utility>

namespace bench {

/// Turns the main run loop until `done()` holds. Throws when it never does: a hang guard only.
template <typename Done>
void turnMainRunLoopUntil(Done done) {
    if (!platform::dispatch::MainRunLoop::shared().runUntil(done)) {
        throw std::runtime_error("the awaited outcome never came");
    }
}

/// Runs `work` on the JavaScript thread while the main run loop turns, and answers its result.
template <typename Work>
auto onJavaScriptThread(Work work) {
    auto& javaScriptThread = platform::host::JavaScriptThread::shared();
    auto result = javaScriptThread.call(std::move(work));
    // Posted after the call, so it runs once the result is there, and the main thread looks at once.
    javaScriptThread.post([] { platform::dispatch::MainRunLoop::shared().wake(); });
    turnMainRunLoopUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return result.get();
}

/// The seconds from `start` to now, for benchmarks that time their own part of the work.
inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
