#pragma once
// The middle of a benchmark's rounds. The benchmarks that compare two programs time both in
// turn, round after round, and report the median of each side: a best-of keeps the luckiest
// round of each side, which on a shared machine decides the ratio by chance.
#include <algorithm>
#include <cstddef>
#include <vector>

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
