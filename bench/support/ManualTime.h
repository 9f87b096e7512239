#pragma once

// For benchmarks that time their own part of the work (UseManualTime): the seconds it took.

#include <chrono>

namespace bench {

/// The seconds from `start` to now.
inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
