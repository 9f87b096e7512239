#pragma once

// What tests use to play the JavaScript side and the user: the test program's thread is the main
// thread; tests pump the main run loop until what they wait for has happened, and run calls on
// the JavaScript thread while the main thread keeps turning (so hand-offs to the main queue go on).

#include "platform/dispatch/MainRunLoop.h"
#include "platform/host/JavaScriptThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

namespace harness {

/// Pumps the main run loop until `done()` holds. Fails the test (and answers false) when it never
/// does: the guard only stops a hung test, it is not a timing assertion.
bool pumpUntil(const std::function<bool()>& done, const std::string& what);

/// Runs the blocks already queued on the main run loop, and those they queue.
void drainMainRunLoop();

/// Pumps the main run loop until `future` is ready, then answers its value (or rethrows).
template <typename T>
T await(std::future<T> future, const std::string& what = "a result") {
    pumpUntil([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, what);
    return future.get();
}

/// Runs `work` on the JavaScript thread while the main thread keeps turning, and answers its result.
template <typename Work>
auto onJavaScriptThread(Work work) {
    return await(platform::host::JavaScriptThread::shared().call(std::move(work)), "a call on the JavaScript thread");
}

/// Waits until every block posted to the JavaScript thread before this call has run.
void settleJavaScriptThread();

} // namespace harness
