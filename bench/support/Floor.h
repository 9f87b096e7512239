#pragma once

// A benchmark beside its floor: the least work that the benchmarked path cannot avoid. A program
// names each pair once, at namespace scope; after every benchmark has run, FloorReporter prints,
// for each pair that ran, both median real times and their ratio. A subject's runs are paired
// with the floor's runs of the same arguments ("onDeviceLanguage/0" with
// "unavoidableMaximisations/0").

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

struct Floor {
    /// Registers the pair; made before main() runs, as benchmarks register themselves.
    Floor(std::string subject, std::string floor);
};

/// The console's report, followed by one line per subject and floor that both ran:
/// "ratio  onDeviceLanguage/0  81.3 us  beside  unavoidableMaximisations/0  60.1 us  = 1.35".
/// With repetitions, each time is the median of the repetitions.
class FloorReporter : public benchmark::ConsoleReporter {
public:
    /// In colour on a terminal only.
    FloorReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Times {
        std::vector<double> repetitions; // nanoseconds per iteration
        double median = -1;              // from the median aggregate, when one was reported
    };
    /// Runs by name without the aggregate's suffix, with the function name apart.
    std::map<std::string, std::pair<std::string, Times>> timesByName_;
};

} // namespace bench
