#pragma once

#include <cstdio>
#include <cstdlib>

namespace kestrova::fuzz {

// Stops the run when a property of the code under test does not hold: libFuzzer keeps the
// input that caused it, and the corpus replay fails.
inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace kestrova::fuzz
