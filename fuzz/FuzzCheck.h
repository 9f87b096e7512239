#pragma once

// What a fuzz target does when a property it states does not hold: it names the broken property,
// never the input (which may hold a token), and aborts so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", property);
    std::abort();
}

} // namespace fuzzing
