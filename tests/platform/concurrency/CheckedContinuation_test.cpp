/*
 * Checks that a task suspended in withCheckedContinuation gets back exactly what it is resumed
 * with, from any thread, and then carries on on the executor it waited on. It also checks how
 * misuse is handled: a second resume gives a Fatal report and the first result stands, a
 * continuation dropped unresumed gives a Warning report and a ContinuationDropped error, and an
 * exception thrown by submit reaches the task with no report. Each case runs its task to the end
 * through runTask, which pumps the main run loop. waitFor turns a value or a caught exception into
 * one string so each case can compare a single result, and a ReportCapture scoped to each case
 * collects what is reported.
 */
#include "platform/concurrency/CheckedContinuation.h"
#include "platform/concurrency/Executor.h"
#include "platform/concurrency/Task.h"
#include "platform/concurrency/WorkerPool.h"
#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThread.h"
#include "tests/harness/Harness.h"
#include "tests/platform/concurrency/RunTask.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using concurrency_test::runTask;
using platform::concurrency::CheckedContinuation;
using platform::concurrency::Executor;
using platform::concurrency::isRunningOn;
using platform::concurrency::onMainActor;
using platform::concurrency::onWorkerPool;
using platform::concurrency::Task;
using platform::concurrency::withCheckedContinuation;
using platform::diagnostics::ReportCapture;
using platform::diagnostics::Severity;
using platform::dispatch::MainQueue;

namespace {

// Owns its text, unlike std::runtime_error, whose shared text ThreadSanitizer cannot follow across threads.
class Failure : public std::exception {
public:
    explicit Failure(std::string text) : text_(std::move(text)) {}
    // The returned pointer points into text_, so it stays valid as long as this Failure lives,
    // including the copy carried across threads when a continuation is resumed by throwing.
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

using Resume = std::function<void(CheckedContinuation<std::string>)>;

/// Waits on a continuation that `resume` settles from a thread of its own; answers "value: ..." or
/// "error: ...".
Task<std::string> waitFor(std::string label, Resume resume) {
    try {
        // An error given to the continuation is rethrown from this co_await and caught below, so
        // both outcomes end as a string.
        co_return "value: " + co_await withCheckedContinuation<std::string>(
                                  std::move(label), [&](CheckedContinuation<std::string> continuation) {
                                      // std::thread copies both resume and the continuation into
                                      // the new thread, so the by-reference capture of resume is
                                      // only read while submit runs; the thread is detached and
                                      // its completion is seen only through the task ending.
                                      std::thread(resume, continuation).detach();
                                  });
    } catch (const std::exception& error) {
        co_return std::string("error: ") + error.what();
    }
}

// Answers true when any captured report has the given severity and holds the fragment; an empty
// fragment matches every report of that severity, because find("") returns 0.
bool hasReport(const ReportCapture& capture, Severity severity, const std::string& fragment) {
    for (const auto& report : capture.reports())
        if (report.severity == severity && report.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace

// Each case hands the continuation to a detached thread through waitFor; e.g.
// resumeThrowing(Failure("cancelled")) is rethrown at the co_await, caught, and answered as
// "error: cancelled".
TEST(CheckedContinuation, HandsTheTaskWhatItWasResumedWithFromAnyThread) {
    struct Case {
        const char* name;
        Resume resume;
        std::string expected;
    };
    const Case cases[] = {
        {"a value", [](CheckedContinuation<std::string> c) { std::move(c).resume("signed in"); }, "value: signed in"},
        {"an error", [](CheckedContinuation<std::string> c) { std::move(c).resumeThrowing(Failure("cancelled")); },
         "error: cancelled"},
        {"an exception_ptr",
         [](CheckedContinuation<std::string> c) {
             // Resuming with an exception_ptr makes the co_await throw the stored Failure, just as
             // resumeThrowing does.
             std::exception_ptr error = std::make_exception_ptr(Failure("no user"));
             std::move(c).resume(std::move(error));
         },
         "error: no user"},
    };
    // runTask drives each case to its end before the next case starts, so cases never overlap.
    for (const Case& testCase : cases)
        EXPECT_EQ(runTask([&] { return waitFor(testCase.name, testCase.resume); }), testCase.expected) << testCase.name;

    // A continuation of nothing.
    EXPECT_NO_THROW(runTask([]() -> Task<> {
        // A void continuation is resumed with no value; the check is that the task ends without
        // throwing.
        co_await withCheckedContinuation<void>("nothing", [](CheckedContinuation<void> continuation) {
            std::thread([continuation] { std::move(continuation).resume(); }).detach();
        });
    }));
}

// For each executor, the task moves there and is then resumed from the other side; isRunningOn
// after the co_await shows whether the task came back to the executor it waited on rather than
// staying on the resumer's thread.
TEST(CheckedContinuation, TheTaskGoesOnOnTheExecutorItWaitedOn) {
    for (const Executor waitedOn : {Executor::MainActor, Executor::WorkerPool}) {
        const bool stayed = runTask([waitedOn]() -> Task<bool> {
            if (waitedOn == Executor::MainActor)
                co_await onMainActor();
            else
                co_await onWorkerPool();
            // Resumed from the other executor's side: a foreign thread, or the main queue.
            co_await withCheckedContinuation<void>("where", [waitedOn](CheckedContinuation<void> continuation) {
                // A task waiting on the main actor is resumed from a detached foreign thread, and
                // a task waiting on the pool is resumed from a main-queue block.
                if (waitedOn == Executor::MainActor)
                    std::thread([continuation] { std::move(continuation).resume(); }).detach();
                else
                    MainQueue::async([continuation] { std::move(continuation).resume(); });
            });
            co_return isRunningOn(waitedOn);
        });
        EXPECT_TRUE(stayed) << (waitedOn == Executor::MainActor ? "main actor" : "worker pool");
    }
}

// The main run loop as a step-by-step driver: each event below is one step on the main thread.
TEST(CheckedContinuation, SubmitRunsInTheTasksTurnAndTheResumedTaskInALaterOne) {
    // Only code on the main thread pushes to this vector, so it needs no lock.
    std::vector<std::string> events; // main thread only
    runTask([&events]() -> Task<> {
        co_await onMainActor();
        events.push_back("task waits");
        // submit runs synchronously inside the task's own turn, so "submit" directly follows "task
        // waits".
        co_await withCheckedContinuation<void>("steps", [&events](CheckedContinuation<void> continuation) {
            events.push_back("submit");
            // The block is queued for a later turn of the main run loop, after the task has
            // suspended.
            MainQueue::async([&events, continuation] {
                events.push_back("block resumes");
                // resume() only schedules the task: "block ends" is recorded before "task goes
                // on", so the task continues in a later turn and not inline inside this call.
                std::move(continuation).resume();
                events.push_back("block ends");
            });
        });
        events.push_back("task goes on");
    });
    EXPECT_EQ(events,
              (std::vector<std::string>{"task waits", "submit", "block resumes", "block ends", "task goes on"}));
}

// Both orders of value and error are tried; the expected string is always the first resume's
// outcome, and the second resume must raise a Fatal report quoting the label.
TEST(CheckedContinuation, ASecondResumeIsReportedAsFatalNamingTheLabelAndChangesNothing) {
    struct Case {
        const char* name;
        Resume resumeTwice;
        std::string expected;
    };
    const Case cases[] = {
        {"value, then error",
         [](CheckedContinuation<std::string> c) {
             // The copy is a second handle to the same continuation, so the second resume comes
             // through a different object than the first.
             CheckedContinuation<std::string> copy = c;
             std::move(c).resume("first");
             std::move(copy).resumeThrowing(Failure("second"));
         },
         "value: first"},
        {"error, then value",
         [](CheckedContinuation<std::string> c) {
             std::move(c).resumeThrowing(Failure("first"));
             // The second resume goes through the same handle that was already resumed.
             std::move(c).resume("second");
         },
         "error: first"},
    };
    for (const Case& testCase : cases) {
        ReportCapture capture;
        EXPECT_EQ(runTask([&] { return waitFor("restorePreviousSignIn()", testCase.resumeTwice); }), testCase.expected)
            << testCase.name;
        // The report can be recorded after the task has already ended, so the main loop is pumped
        // until the capture holds one.
        harness::pumpUntil([&] { return !capture.reports().empty(); }, "the report");
        EXPECT_TRUE(hasReport(capture, Severity::Fatal, "'restorePreviousSignIn()' was resumed more than once"))
            << testCase.name;
    }
}

// When every handle is destroyed without a resume, the task must get a ContinuationDropped error
// whose text quotes the label, and a Warning report must be recorded.
TEST(CheckedContinuation, ADroppedContinuationIsReportedNamingTheLabelAndTheTaskResumesWithAnError) {
    struct Case {
        const char* name;
        std::function<void(CheckedContinuation<std::string>)> submit;
    };
    const Case cases[] = {
        {"dropped by submit", [](CheckedContinuation<std::string>) {}},
        {"dropped later on another thread",
         [](CheckedContinuation<std::string> c) { std::thread([kept = std::move(c)] {}).detach(); }},
    };
    for (const Case& testCase : cases) {
        ReportCapture capture;
        const std::string result = runTask([&]() -> Task<std::string> {
            try {
                // Only ContinuationDropped is caught, so any other exception makes runTask rethrow
                // and fails the test.
                co_return co_await withCheckedContinuation<std::string>("interactiveSignIn()", testCase.submit);
            } catch (const platform::concurrency::ContinuationDropped& error) {
                co_return error.what();
            }
        });
        EXPECT_EQ(result, "continuation 'interactiveSignIn()' was dropped without being resumed") << testCase.name;
        EXPECT_TRUE(hasReport(capture, Severity::Warning, "'interactiveSignIn()' was dropped without being resumed"))
            << testCase.name;
    }
}

// An exception thrown by submit comes out of the co_await as the same exception type with the same
// message.
TEST(CheckedContinuation, AnExceptionFromSubmitResumesTheTaskWithIt) {
    ReportCapture capture;
    const std::string result = runTask([]() -> Task<std::string> {
        try {
            co_await withCheckedContinuation<void>(
                "throws", [](CheckedContinuation<void>) { throw std::runtime_error("could not submit"); });
        } catch (const std::runtime_error& error) {
            co_return error.what();
        }
        co_return "no error";
    });
    EXPECT_EQ(result, "could not submit");
    // The continuation submit received is destroyed without a resume, yet no dropped-continuation
    // warning is recorded when submit itself threw.
    EXPECT_TRUE(capture.reports().empty());
}
