// Composite formatting against snprintf doing the same work, in the same run. Log lines and
// overlay texts are formatted every frame, so the cost per item matters.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/engine/base/Format.h"

namespace {

void BM_FormatFixedAndInt(benchmark::State& state) {
    double value = 1234.5678;
    int count = 42;
    for (auto _ : state) {
        std::string s = Zemble::Format("{0:F2} MB, {1} files", value, count);
        benchmark::DoNotOptimize(s);
        value += 0.001;
    }
}
BENCHMARK(BM_FormatFixedAndInt);

void BM_SnprintfFixedAndInt(benchmark::State& state) {
    double value = 1234.5678;
    int count = 42;
    char buf[64];
    for (auto _ : state) {
        int n = std::snprintf(buf, sizeof buf, "%.2f MB, %d files", value, count);
        std::string s(buf, static_cast<std::size_t>(n));
        benchmark::DoNotOptimize(s);
        value += 0.001;
    }
}
BENCHMARK(BM_SnprintfFixedAndInt);

void BM_FormatLogLine(benchmark::State& state) {
    for (auto _ : state) {
        std::string s = Zemble::Format("[{0}][{1}]: {2}", "Scheduler", "Error", "frame listener failed");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatLogLine);

void BM_FormatDefaultFloat(benchmark::State& state) {
    float value = 0.1f;
    for (auto _ : state) {
        std::string s = Zemble::ToString(value);
        benchmark::DoNotOptimize(s);
        value += 0.25f;
    }
}
BENCHMARK(BM_FormatDefaultFloat);

} // namespace
