#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "models/project.h"

namespace kestrova::bench {

// One serialisation of the job's document per iteration: the least a save costs the UI thread,
// against which the keystroke benchmarks are read.
inline void serialiseEachIteration(benchmark::State& state, const Project& job) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = projectDocumentText(job);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["docBytes"] = static_cast<double>(bytes);
}

}  // namespace kestrova::bench
