/*
 * Keeps a static list of subject and floor function names. As a console reporter, it collects the
 * per-iteration real time of each run that did not fail, keyed by run name. After all runs, it
 * prints one ratio line for each subject run whose floor run with the same argument suffix also
 * ran.
 */
#include "bench/support/Floor.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace bench {

namespace {

/// Subject and floor function names, in the order registered.
std::vector<std::pair<std::string, std::string>>& pairs() {
    // A function-local static is built on first use, so Floor objects at namespace scope can
    // register safely from any translation unit's static initialisation.
    static std::vector<std::pair<std::string, std::string>> registered;
    return registered;
}

double nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
    // The adjusted time is in run.time_unit, so 81.3 with microseconds gives 81.3 * 1e9 / 1e6 =
    // 81300 ns.
    return run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the middle two values: {1, 3, 5, 7} gives (3 + 5) / 2 = 4.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// For example, 81300 ns prints as "81.30 us" and 2500000 ns as "2.50 ms".
std::string readable(double nanoseconds) {
    char text[32];
    if (nanoseconds >= 1e6) {
        std::snprintf(text, sizeof text, "%.2f ms", nanoseconds / 1e6);
    } else if (nanoseconds >= 1e3) {
        std::snprintf(text, sizeof text, "%.2f us", nanoseconds / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.0f ns", nanoseconds);
    }
    return text;
}

} // namespace

Floor::Floor(std::string subject, std::string floor) { pairs().emplace_back(std::move(subject), std::move(floor)); }

FloorReporter::FloorReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

void FloorReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        // run_name.str() leaves out the aggregate name, so a benchmark's repetitions and its
        // median aggregate share one entry.
        auto& [function, times] = timesByName_[run.run_name.str()];
        function = run.run_name.function_name;
        if (run.run_type == Run::RT_Iteration) {
            times.repetitions.push_back(nanoseconds(run));
        } else if (run.aggregate_name == "median") {
            times.median = nanoseconds(run);
        }
    }
}

void FloorReporter::Finalize() {
    const auto timeOf = [](const Times& times) {
        // A median of -1 means no median aggregate was reported, so the repetitions are used
        // instead.
        return times.median >= 0 ? times.median : medianOf(times.repetitions);
    };
    bool headed = false;
    for (const auto& [subjectFunction, floorFunction] : pairs()) {
        for (const auto& [name, entry] : timesByName_) {
            const auto& [function, times] = entry;
            if (function != subjectFunction) {
                continue;
            }
            // With function "onDeviceLanguage", the name "onDeviceLanguage/0" keeps the suffix
            // "/0", which gives "unavoidableMaximisations/0".
            const std::string floorName = floorFunction + name.substr(function.size());
            const auto floor = timesByName_.find(floorName);
            if (floor == timesByName_.end()) {
                continue;
            }
            const double subjectTime = timeOf(times);
            const double floorTime = timeOf(floor->second.second);
            if (!headed) {
                std::printf("\nBeside the floor (median real time per iteration):\n");
                headed = true;
            }
            std::printf("ratio  %-44s %10s  beside  %-44s %10s  = %.2f\n", name.c_str(), readable(subjectTime).c_str(),
                        floorName.c_str(), readable(floorTime).c_str(), subjectTime / floorTime);
        }
    }
    std::fflush(stdout);
    ConsoleReporter::Finalize();
}

} // namespace bench
