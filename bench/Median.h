#pragma once
// The middle of a benchmark's rounds. The benchmarks that compare two programs time both in
// turn, round after round, and report the median of each side: a best-of keeps the luckiest
// round of each side, which on a shared machine decides the ratio by chance.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The usual report of such a benchmark: each side's median round under its own name, and
// the measured side's median over the reference's as "ratio".
inline void ReportMedians(benchmark::State& state, const char* measuredName, const std::vector<double>& measured,
                          const char* referenceName, const std::vector<double>& reference) {
    const double m = Median(measured), r = Median(reference);
    state.counters[measuredName] = m;
    state.counters[referenceName] = r;
    state.counters["ratio"] = r > 0 ? m / r : 0;
}
