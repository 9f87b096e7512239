#pragma once

// What tests and benchmarks use to play the JavaScript side and the user: the program's thread is
// the main thread; they pump the main run loop until what they wait for has happened, and run
// calls on the JavaScript thread while the main thread keeps turning (so hand-offs to the main
// queue go on). Something that never happens fails the running test; in a program that runs no
// test (a benchmark), it throws instead.

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainRunLoop.h"
#include "platform/host/JavaScriptThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

namespace harness {

/// Pumps the main run loop until `done()` holds. Fails the test (and answers false) when it never
/// does, or throws std::runtime_error outside a test: the guard only stops a hang, it is not a
/// timing assertion.
bool pumpUntil(const std::function<bool()>& done, const std::string& what);

/// Runs the blocks already queued on the main run loop, and those they queue.
void drainMainRunLoop();

/// Pumps the main run loop until `future` is ready, then answers its value (or rethrows).
template <typename T>
T await(std::future<T> future, const std::string& what = "a result") {
    pumpUntil([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, what);
    return future.get();
}

/// Waits until every block posted to the JavaScript thread before this call has run and been let go.
void settleJavaScriptThread();

/// Wakes the main run loop once the JavaScript thread has run every block posted to it so far, so
/// that a pump waiting for one of them looks again at once.
void wakeMainRunLoopAfterJavaScriptThread();

/// Answers the result of a call on the JavaScript thread once the block that made it has been let
/// go. That block shares the result with `result`; settling first leaves this thread the last owner,
/// so an exception the result carries is freed here, in an order ThreadSanitizer can see (the
/// exception's own reference count lives in the uninstrumented C++ runtime).
template <typename T>
T resultFromJavaScriptThread(std::future<T> result) {
    pumpUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
              "a call on the JavaScript thread");
    settleJavaScriptThread();
    return result.get();
}

/// Runs `work` on the JavaScript thread while the main thread keeps turning, and answers its result.
template <typename Work>
auto onJavaScriptThread(Work work) {
    auto result = platform::host::JavaScriptThread::shared().call(std::move(work));
    wakeMainRunLoopAfterJavaScriptThread();
    return resultFromJavaScriptThread(std::move(result));
}

/// Runs `work` on the JavaScript thread while the main thread waits without turning, and answers
/// its result: for calls that must not need the main thread. Fails the test when the work has not
/// answered within the hang guard, then lets the main thread turn so that the work can end.
template <typename Work>
auto onJavaScriptThreadWhileMainThreadWaits(Work work) {
    auto result = platform::host::JavaScriptThread::shared().call(std::move(work));
    if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        ADD_FAILURE() << "the call on the JavaScript thread waited for the main thread";
    return resultFromJavaScriptThread(std::move(result));
}

/// Runs `work` on a thread of its own while the main thread keeps turning, and answers its result
/// (or rethrows what it threw): for calls that wait on the main thread from elsewhere.
template <typename Work>
auto onAnotherThread(Work work) {
    std::packaged_task<std::invoke_result_t<Work&>()> task(std::move(work));
    auto result = task.get_future();
    std::thread thread(std::move(task));
    pumpUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
              "a call on another thread");
    thread.join();
    return result.get();
}

/// Runs `work` on a thread of its own while the main thread keeps turning, and answers whether a
/// fatal error stopped it (diagnostics::FatalStop, thrown while the test captures reports): for
/// main-thread entries called from elsewhere.
template <typename Work>
bool stoppedOnAnotherThread(Work work) {
    return onAnotherThread([&] {
        try {
            work();
        } catch (const platform::diagnostics::FatalStop&) {
            return true;
        }
        return false;
    });
}

/// What the main-thread checker reports when `method` is called from another thread.
std::string mainThreadMisuse(std::string_view method);

/// The texts of the reports captured so far, in order, each marked "(warning) " unless fatal.
std::vector<std::string> reportedTexts(const platform::diagnostics::ReportCapture& capture);

} // namespace harness
