/*
 * Checks Task, spawn and the executor hops. An awaited task hands back its value or rethrows its
 * exception. A task that is never started runs nothing and frees its frame. spawn keeps the body
 * lambda's captures alive until the task ends. onMainActor and onWorkerPool land on the main
 * thread and the pool, and continue in place when the task is already there. A main-actor step
 * lasts from the task's resumption to its next suspension. A task waiting on the main actor leaves
 * the main thread free for other work. Where a test must act while a task waits, it uses start and
 * finish separately instead of runTask.
 */
#include "platform/concurrency/CheckedContinuation.h"
#include "platform/concurrency/Executor.h"
#include "platform/concurrency/Task.h"
#include "platform/concurrency/WorkerPool.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThread.h"
#include "tests/harness/Harness.h"
#include "tests/platform/concurrency/RunTask.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using concurrency_test::runTask;
using platform::concurrency::CheckedContinuation;
using platform::concurrency::isRunningMainActorStep;
using platform::concurrency::onMainActor;
using platform::concurrency::onWorkerPool;
using platform::concurrency::Task;
using platform::concurrency::withCheckedContinuation;
using platform::concurrency::WorkerPool;
using platform::dispatch::isMainThread;
using platform::dispatch::MainQueue;

namespace {

// Hops to the main actor before answering, so the awaiting task reaches its next line only after a
// hop.
Task<int> answerOnMainActor(int value) {
    co_await onMainActor();
    co_return value;
}

// Throws after hopping to the pool; the exception must reach whoever awaits this task.
Task<> failOnWorkerPool(std::string message) {
    co_await onWorkerPool();
    throw std::runtime_error(message);
}

// Traced: 41 comes back from the main actor, the pool failure is caught, and the answer is "42
// then inner failure".
Task<std::string> awaitBoth() {
    const int value = co_await answerOnMainActor(41);
    try {
        co_await failOnWorkerPool("inner failure");
    } catch (const std::runtime_error& error) {
        co_return std::to_string(value + 1) + " then " + error.what();
    }
    co_return "no failure";
}

} // namespace

TEST(Task, AnAwaitedTaskHandsBackItsValueAndRethrowsWhatItThrew) {
    EXPECT_EQ(runTask([] { return awaitBoth(); }), "42 then inner failure");
    // An exception nobody catches inside the task comes out of runTask.
    EXPECT_THROW(runTask([] { return failOnWorkerPool("uncaught"); }), std::runtime_error);
}

// Calling body only builds the task, with the shared_ptr argument moved into its frame; the body
// never runs, and destroying the unstarted Task must free the frame and the pointer with it.
TEST(Task, ATaskThatNeverStartsRunsNothingAndFreesWhatItHeld) {
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    bool ran = false;
    {
        auto body = [&ran](std::shared_ptr<int> captured) -> Task<int> {
            ran = true;
            co_return *captured;
        };
        Task<int> task = body(std::move(held));
        // Still alive here because the unstarted frame holds the argument.
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired());
}

// The body reads a lambda capture after it suspends, so spawn must keep the lambda object alive
// until the task ends, not only until its first suspension.
TEST(Spawn, KeepsTheBodyAndItsCapturesAliveUntilTheTaskEnds) {
    auto captured = std::make_shared<std::string>("still here");
    std::weak_ptr<std::string> watch = captured;
    // Shared by the test and the task; the vector becomes non-empty once the task is waiting.
    auto slot = std::make_shared<std::vector<CheckedContinuation<void>>>();

    auto end = concurrency_test::start([captured = std::move(captured), slot]() -> Task<std::string> {
        co_await onMainActor();
        co_await withCheckedContinuation<void>(
            "held by the test", [&](CheckedContinuation<void> continuation) { slot->push_back(continuation); });
        co_return *captured; // read through the lambda's capture after the suspension
    });
    harness::pumpUntil([&] { return !slot->empty(); }, "the task to wait");
    EXPECT_FALSE(watch.expired()) << "the body's captures went while its task was waiting";
    // After the resume, clearing drops the slot's copy of the handle so that nothing held by the
    // test outlives the task.
    std::move(slot->front()).resume();
    slot->clear();
    EXPECT_EQ(concurrency_test::finish(end), "still here");
    // The body can be released after finish returns, so the loop is pumped until the weak pointer
    // expires.
    harness::pumpUntil([&] { return watch.expired(); }, "the body to go once the task ended");
}

TEST(Hops, OnMainActorRunsOnTheMainThreadAndOnWorkerPoolOnThePool) {
    struct Where {
        bool mainThread;
        bool pool;
    };
    const auto seen = runTask([]() -> Task<std::vector<Where>> {
        std::vector<Where> where;
        where.push_back({isMainThread(), WorkerPool::isCurrentThreadInPool()}); // a spawned task starts on the pool
        co_await onMainActor();
        where.push_back({isMainThread(), WorkerPool::isCurrentThreadInPool()});
        co_await onWorkerPool();
        where.push_back({isMainThread(), WorkerPool::isCurrentThreadInPool()});
        co_return where;
    });
    ASSERT_EQ(seen.size(), 3u);
    const char* names[] = {"start", "onMainActor", "onWorkerPool"};
    // Traced: a spawned task starts on the pool, onMainActor moves it to the main thread and off
    // the pool, and onWorkerPool moves it back.
    const Where expected[] = {{false, true}, {true, false}, {false, true}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].mainThread, expected[i].mainThread) << names[i];
        EXPECT_EQ(seen[i].pool, expected[i].pool) << names[i];
    }
}

// A hop to the executor the task is already on must neither yield its turn nor change thread.
TEST(Hops, AHopToTheExecutorTheTaskIsOnContinuesInPlace) {
    const auto result = runTask([]() -> Task<std::pair<bool, bool>> {
        co_await onMainActor();
        bool laterTurnRan = false; // only touched on the main thread
        // Queued before the second hop; if that hop yielded its turn, the block would run first
        // and set the flag.
        MainQueue::async([&laterTurnRan] { laterTurnRan = true; });
        co_await onMainActor();
        const bool mainHopKeptItsTurn = !laterTurnRan;
        // The task must not end before the block runs: it refers to this frame.
        co_await withCheckedContinuation<void>("after the block", [](CheckedContinuation<void> continuation) {
            // Resuming from a queued block keeps the frame alive until the block above, which
            // holds a reference to laterTurnRan, has run.
            MainQueue::async([continuation] { std::move(continuation).resume(); });
        });

        co_await onWorkerPool();
        const std::thread::id before = std::this_thread::get_id();
        // A second hop while already on the pool must keep the same thread id.
        co_await onWorkerPool();
        co_return std::pair{mainHopKeptItsTurn, before == std::this_thread::get_id()};
    });
    EXPECT_TRUE(result.first) << "onMainActor() on the main actor gave up its turn";
    EXPECT_TRUE(result.second) << "onWorkerPool() on the pool moved to another thread";
}

// isRunningMainActorStep is true only while the task's own code runs on the main actor; traced,
// the expected values are false, true, false, true, false.
TEST(Hops, AMainActorStepLastsFromTheTasksResumptionThereToItsNextSuspension) {
    const auto seen = runTask([]() -> Task<std::vector<bool>> {
        std::vector<bool> step;
        step.push_back(isRunningMainActorStep());
        co_await onMainActor();
        step.push_back(isRunningMainActorStep());
        // A block submitted from the step runs in a turn of its own once the task has suspended.
        step.push_back(
            co_await withCheckedContinuation<bool>("a block of its own", [](CheckedContinuation<bool> continuation) {
                // Read inside the queued block, a main-queue turn of its own and not a step of the
                // task, so it answers false.
                MainQueue::async([continuation] { std::move(continuation).resume(isRunningMainActorStep()); });
            }));
        step.push_back(isRunningMainActorStep());
        co_await onWorkerPool();
        step.push_back(isRunningMainActorStep());
        co_return step;
    });
    ASSERT_EQ(seen.size(), 5u);
    const char* names[] = {"started on the pool", "hopped onto the main actor", "a main-queue block",
                           "resumed on the main actor by the continuation", "hopped onto the pool"};
    const bool expected[] = {false, true, false, true, false};
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << names[i];
    // The test's own code on the main thread is not a task step either.
    EXPECT_FALSE(isRunningMainActorStep()) << "the test's own turn of the main thread";
}

// While one task waits on the main actor, a queued block and a second task must still run on the
// main thread.
TEST(Hops, ATaskWaitingOnTheMainActorLeavesTheMainThreadFreeForOtherWork) {
    auto slot = std::make_shared<std::vector<CheckedContinuation<int>>>();
    auto waiting = concurrency_test::start([slot]() -> Task<int> {
        co_await onMainActor();
        co_return co_await withCheckedContinuation<int>(
            "waiting", [&](CheckedContinuation<int> continuation) { slot->push_back(continuation); });
    });
    harness::pumpUntil([&] { return !slot->empty(); }, "the first task to wait");

    // While it waits, another task takes turns on the main actor and a queued block runs.
    bool blockRan = false;
    MainQueue::async([&] { blockRan = true; });
    EXPECT_EQ(runTask([] { return answerOnMainActor(5); }), 5);
    EXPECT_TRUE(blockRan);
    // Still waiting: its continuation has not been resumed yet.
    EXPECT_FALSE(waiting->ended());

    // Only now is the first task resumed, with 9, which becomes its result.
    std::move(slot->front()).resume(9);
    slot->clear();
    EXPECT_EQ(concurrency_test::finish(waiting), 9);
}

// Many tasks crossing between the main actor, the pool and foreign resuming threads at once:
// ThreadSanitizer checks every hand-off.
TEST(Hops, ManyTasksHoppingAtOnceEachSeeTheirOwnStateIntact) {
    // Each task's result is i + i * 10, e.g. task 3 answers 33, which the check below writes as i
    // * 11.
    constexpr int kTasks = 40;
    // Each task increments it once on each of its two visits to the main actor, so it ends at 2 *
    // kTasks = 80.
    int mainOnlyCounter = 0; // touched only on the main actor, without a lock
    std::mutex resumersMutex;
    // Tasks on pool threads add resumer threads concurrently, hence the mutex; each thread is
    // joined at the end.
    std::vector<std::thread> resumers;
    std::vector<std::shared_ptr<concurrency_test::TaskEnd<int>>> ends;
    for (int i = 0; i < kTasks; ++i) {
        ends.push_back(concurrency_test::start([i, &mainOnlyCounter, &resumersMutex, &resumers]() -> Task<int> {
            // Lives in the coroutine frame across every hop, so a mix-up between tasks' frames
            // would show in the sum.
            std::vector<int> local{i};
            co_await onMainActor();
            ++mainOnlyCounter;
            co_await onWorkerPool();
            local.push_back(
                co_await withCheckedContinuation<int>("foreign", [&, i](CheckedContinuation<int> continuation) {
                    std::lock_guard lock(resumersMutex);
                    // The thread starts at once and resumes with i * 10 from outside both
                    // executors.
                    resumers.emplace_back([continuation, i] { std::move(continuation).resume(i * 10); });
                }));
            co_await onMainActor();
            ++mainOnlyCounter;
            co_return local[0] + local[1];
        }));
    }
    for (int i = 0; i < kTasks; ++i) EXPECT_EQ(concurrency_test::finish(ends[i]), i * 11) << "task " << i;
    EXPECT_EQ(mainOnlyCounter, 2 * kTasks);
    std::lock_guard lock(resumersMutex);
    // Each std::thread must be joined before the vector destroys it, or std::terminate is called.
    for (std::thread& resumer : resumers) resumer.join();
}
