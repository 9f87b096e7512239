// The JavaScript thread's time in a guarded promise method of the sign-in object: the configured
// guard and the start of the task, until the method returns its pending promise. Beside it, the
// floor: what every such call must do on that thread, make a pending promise and post one job to
// the idle worker pool that tasks start on, with the wake-up of a worker thread that the post
// makes. Each call is timed alone; before the next one, the JavaScript thread waits, untimed,
// until the call's promise has settled (the task ends on the main thread; the floor's job
// resolves its promise as it starts), so that every call meets an idle pool and none piles up.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "bench/support/Floor.h"
#include "bench/support/ManualTime.h"
#include "platform/bridge/Promise.h"
#include "platform/concurrency/WorkerPool.h"
#include "tests/harness/Harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

namespace {

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;

/// Calls per stretch on the JavaScript thread: fewer trips there and back, each call timed alone.
constexpr int callsPerBatch = 32;

std::shared_ptr<HybridRururEvidurOvazoz> configuredObject() {
    auto object = std::make_shared<HybridRururEvidurOvazoz>();
    harness::onJavaScriptThread([&] {
        object->configure(
            {.webClientId = "web-client", .iosClientId = platform::bridge::Nullable<std::string>("ios-client")});
    });
    return object;
}

/// Blocks until `promise` has settled. Throws when it never does: a hang guard only.
template <typename Pending>
void awaitSettled(Pending& promise) {
    // Shared with the callback, which may still be running when this wait ends.
    auto settled = std::make_shared<std::promise<void>>();
    std::future<void> seen = settled->get_future();
    promise.whenSettled([settled](const auto&) { settled->set_value(); });
    if (seen.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        throw std::runtime_error("a promise never settled");
    }
}

/// Times each call of `method` on the JavaScript thread, from an idle worker pool until the
/// promise is returned, then waits there, untimed, until what the call started has settled the
/// promise, so that the pool is idle again for the next call.
template <typename Method>
void promiseMethod(benchmark::State& state, Method method) {
    const std::shared_ptr<HybridRururEvidurOvazoz> object = configuredObject();
    while (state.KeepRunningBatch(callsPerBatch)) {
        state.SetIterationTime(harness::onJavaScriptThread([&] {
            double seconds = 0;
            for (int call = 0; call < callsPerBatch; ++call) {
                const auto start = std::chrono::steady_clock::now();
                const auto promise = method(*object);
                seconds += bench::secondsSince(start);
                awaitSettled(*promise);
            }
            return seconds;
        }));
    }
}

void guardedPromiseMethod(benchmark::State& state) {
    promiseMethod(state, [](HybridRururEvidurOvazoz& object) { return object.getTokens(); });
}

void pendingPromiseAndOnePost(benchmark::State& state) {
    promiseMethod(state, [](HybridRururEvidurOvazoz&) {
        auto promise = platform::bridge::Promise<void>::create();
        platform::concurrency::WorkerPool::shared().post([promise] { promise->resolve(); });
        return promise;
    });
}

BENCHMARK(guardedPromiseMethod)->UseManualTime();
BENCHMARK(pendingPromiseAndOnePost)->UseManualTime();
const bench::Floor guardedPromiseFloor("guardedPromiseMethod", "pendingPromiseAndOnePost");

} // namespace
