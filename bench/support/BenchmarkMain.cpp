// The entry of every benchmark program: its thread is the main thread (the main run loop and
// UIKit's stand-in run there), and its report ends with each benchmark's ratio to its floor.

#include "bench/support/Floor.h"
#include "platform/dispatch/MainThread.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    platform::dispatch::adoptCurrentThreadAsMain();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    bench::FloorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
