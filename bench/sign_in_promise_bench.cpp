// The JavaScript thread's time in a guarded promise method of the sign-in object: the configured
// guard and the start of the task, until the method returns its pending promise. Beside it, the
// floor: "checkPlayServices", which answers at once with a resolved promise. Each iteration is
// timed on the JavaScript thread; the tasks it started finish on the main thread afterwards,
// outside the timed part, so that none piles up.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "bench/support/Floor.h"
#include "bench/support/JavaScriptSide.h"
#include "platform/bridge/Promise.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;

/// Calls per timed stretch on the JavaScript thread: enough that reading the clock costs little.
constexpr int callsPerBatch = 32;

std::shared_ptr<HybridRururEvidurOvazoz> configuredObject() {
    auto object = std::make_shared<HybridRururEvidurOvazoz>();
    bench::onJavaScriptThread([&] {
        object->configure(
            {.webClientId = "web-client", .iosClientId = platform::bridge::Nullable<std::string>("ios-client")});
    });
    return object;
}

/// Times `method` on the JavaScript thread, then waits on the main thread for every promise it
/// answered to settle.
template <typename Method>
void promiseMethod(benchmark::State& state, Method method) {
    const std::shared_ptr<HybridRururEvidurOvazoz> object = configuredObject();
    std::atomic<int> settled = 0;
    while (state.KeepRunningBatch(callsPerBatch)) {
        settled = 0;
        const double seconds = bench::onJavaScriptThread([&] {
            std::vector<decltype(method(*object))> promises;
            promises.reserve(callsPerBatch);
            const auto start = std::chrono::steady_clock::now();
            for (int call = 0; call < callsPerBatch; ++call) {
                promises.push_back(method(*object));
            }
            const double elapsed = bench::secondsSince(start);
            for (const auto& promise : promises) {
                promise->whenSettled([&](const auto&) {
                    ++settled;
                    platform::dispatch::MainRunLoop::shared().wake();
                });
            }
            return elapsed;
        });
        state.SetIterationTime(seconds);
        bench::turnMainRunLoopUntil([&] { return settled == callsPerBatch; });
    }
}

void guardedPromiseMethod(benchmark::State& state) {
    promiseMethod(state, [](HybridRururEvidurOvazoz& object) { return object.getTokens(); });
}

void checkPlayServices(benchmark::State& state) {
    promiseMethod(state, [](HybridRururEvidurOvazoz& object) { return object.checkPlayServices(std::nullopt); });
}

BENCHMARK(guardedPromiseMethod)->UseManualTime();
BENCHMARK(checkPlayServices)->UseManualTime();
const bench::Floor guardedPromiseFloor("guardedPromiseMethod", "checkPlayServices");

} // namespace
