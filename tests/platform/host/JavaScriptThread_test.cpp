/*
 * Checks the shared JavaScript thread in two ways. An exception thrown from a posted block must be
 * reported as a warning carrying its whole message, and the thread must still run calls
 * afterwards. A block running there must also be able to wait on the main queue without either
 * thread stalling.
 */
#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThread.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsError.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <string>

using platform::dispatch::isMainThread;
using platform::dispatch::MainQueue;
using platform::host::JavaScriptThread;
using platform::host::JsError;

TEST(JavaScriptThread, ReportsAnUncaughtErrorWithItsWholeMessageAndGoesOn) {
    platform::diagnostics::ReportCapture capture;
    // The explicit length of 12 keeps the embedded NUL and the text after it, so the report must
    // not cut the message short at the NUL.
    const std::string message("before\0after", 12);
    JavaScriptThread::shared().post([message] { throw JsError(message); });
    harness::settleJavaScriptThread();

    const auto reports = capture.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].severity, platform::diagnostics::Severity::Warning);
    EXPECT_EQ(reports[0].text, "uncaught JavaScript error: " + message);
    EXPECT_TRUE(harness::onJavaScriptThread([] { return JavaScriptThread::shared().isCurrent(); }));
}

TEST(JavaScriptThread, RunsCallsOffTheMainThreadWhileTheMainThreadKeepsTurning) {
    const bool handedOver = harness::onJavaScriptThread([] {
        bool ranOnMain = false;
        MainQueue::sync([&] { ranOnMain = isMainThread(); });
        return ranOnMain && !isMainThread() && JavaScriptThread::shared().isCurrent();
    });
    EXPECT_TRUE(handedOver);
}
