/*
 * Tests the bridge's native promise. A promise settles once: a later resolve or reject is ignored,
 * makes exactly one warning report, and listeners added before or after settlement see only the
 * first outcome. A promise made by async stays pending until the main run loop runs its task, then
 * resolves with the returned value or rejects with the thrown error. Converted to JavaScript, the
 * outcome is delivered only when the JavaScript thread gets to it. A value the converter cannot
 * turn into JavaScript rejects the JavaScript promise with the converter's message.
 */
#include "platform/bridge/JsConverter.h"
#include "platform/bridge/Promise.h"
#include "platform/concurrency/Executor.h"
#include "platform/diagnostics/Report.h"
#include "platform/host/JavaScriptThread.h"
#include "tests/harness/BridgeCalls.h"
#include "tests/platform/bridge/SampleInterface.h"

#include <future>
#include <stdexcept>
#include <string>

using harness::settled;
using platform::bridge::JsPromise;
using platform::bridge::Promise;
using platform::bridge::PromiseState;
using platform::concurrency::onMainActor;
using platform::concurrency::Task;
using platform::diagnostics::ReportCapture;
using platform::diagnostics::Severity;

TEST(Promise, SettlesOnceAndReportsAndIgnoresASecondSettlement) {
    struct Case {
        const char* name;
        // Applies two settlements in a row; in every resolving case the first value is 1.
        std::function<void(Promise<int>&)> settleTwice;
        PromiseState expected;
        std::string report;
    };
    const Case cases[] = {
        {"resolve, then reject",
         [](Promise<int>& p) {
             p.resolve(1);
             p.reject(std::runtime_error("late"));
         },
         PromiseState::Resolved, "a promise that was already resolved got a second settlement (reject); it is ignored"},
        {"reject, then resolve",
         [](Promise<int>& p) {
             p.reject(std::runtime_error("first"));
             p.resolve(2);
         },
         PromiseState::Rejected,
         "a promise that was already rejected got a second settlement (resolve); it is ignored"},
        {"resolve twice",
         [](Promise<int>& p) {
             p.resolve(1);
             p.resolve(2);
         },
         PromiseState::Resolved,
         "a promise that was already resolved got a second settlement (resolve); it is ignored"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the check below sees only this case's warning.
        ReportCapture capture;
        auto promise = Promise<int>::create();
        int calls = 0;
        // Added while pending, so it must run exactly once, for the first settlement.
        promise->whenSettled([&](const Promise<int>::Outcome&) { ++calls; });
        c.settleTwice(*promise);
        EXPECT_EQ(promise->state(), c.expected) << c.name;
        EXPECT_EQ(calls, 1) << c.name;
        ASSERT_EQ(capture.reports().size(), 1u) << c.name;
        EXPECT_EQ(capture.reports()[0].severity, Severity::Warning) << c.name;
        EXPECT_EQ(capture.reports()[0].text, c.report) << c.name;

        // The first outcome is what a late listener sees.
        promise->whenSettled([&](const Promise<int>::Outcome& outcome) {
            // A rejected first settlement has no value; a resolved one keeps 1 even after
            // resolve(2).
            EXPECT_EQ(outcome.hasValue(), c.expected == PromiseState::Resolved) << c.name;
            if (outcome.hasValue()) {
                EXPECT_EQ(outcome.value(), 1) << c.name;
            }
        });
    }
}

TEST(Promise, AsyncIsPendingAtOnceAndSettledByItsTask) {
    auto resolved = Promise<std::string>::async([]() -> Task<std::string> {
        co_await onMainActor(); // cannot go on before this test pumps the main run loop
        co_return "done";
    });
    auto rejected = Promise<void>::async([]() -> Task<> {
        co_await onMainActor();
        throw std::runtime_error("failed");
    });
    // async returns while its task is parked at onMainActor, so neither promise has settled yet.
    EXPECT_EQ(resolved->state(), PromiseState::Pending);
    EXPECT_EQ(rejected->state(), PromiseState::Pending);

    // Runs the main run loop until both tasks end: the co_return resolves one promise and the
    // throw rejects the other.
    harness::pumpUntil(
        [&] { return resolved->state() != PromiseState::Pending && rejected->state() != PromiseState::Pending; },
        "both promises to settle");
    EXPECT_EQ(resolved->state(), PromiseState::Resolved);
    EXPECT_EQ(rejected->state(), PromiseState::Rejected);
    EXPECT_EQ(Promise<void>::resolved()->state(), PromiseState::Resolved);
}

TEST(Promise, TheOutcomeReachesJavaScriptOnlyOnTheJavaScriptThread) {
    auto promise = Promise<bool>::create();
    const auto delivered = JsPromise::from(platform::bridge::toJs(promise));
    ASSERT_TRUE(delivered);

    // Hold the JavaScript thread busy: the resolution must wait for it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    platform::host::JavaScriptThread::shared().post([released] { released.wait(); });
    // The native promise settles here, but its delivery to JavaScript queues behind the blocking
    // job, so the JavaScript side is still pending.
    promise->resolve(true);
    EXPECT_EQ(delivered->state(), PromiseState::Pending);
    release.set_value();
    // After release, settled waits for the JavaScript promise, and its value must be strictly the
    // boolean true.
    EXPECT_TRUE(settled(platform::host::JsValue::nativeObject(delivered))
                    ->value()
                    ->strictlyEquals(platform::host::JsValue::boolean(true)));
}

TEST(Promise, AValueThatCannotCrossRejectsInsteadOfBeingLost) {
    auto promise = Promise<bridge_test::Result>::create();
    const platform::host::JsValue value = platform::bridge::toJs(promise);
    // ResultKind has strings only for 0, 1 and 2, so converting kind 7 fails when the value is
    // delivered.
    promise->resolve(bridge_test::Result{static_cast<bridge_test::ResultKind>(7), std::nullopt});
    EXPECT_EQ(settled(value)->rejectionMessage(), "enumeration value 7 has no JavaScript string");
}
