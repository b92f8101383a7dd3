// Appending numbers to a reused text buffer (per-frame readouts) against snprintf doing the
// same work into the same buffer, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "framework/core/StringBuilderExtensions.h"

namespace {

void BM_ConcatIntAndFloat(benchmark::State& state) {
    std::string sb;
    sb.reserve(64);
    int frame = 0;
    float ms = 16.6667f;
    for (auto _ : state) {
        sb.clear();
        Takrel::StringBuilderExtensions::Concat(sb, frame, 6);
        sb += ' ';
        Takrel::StringBuilderExtensions::Concat(sb, ms, 2u);
        benchmark::DoNotOptimize(sb.data());
        ++frame;
        ms += 0.01f;
    }
}
BENCHMARK(BM_ConcatIntAndFloat);

void BM_SnprintfIntAndFloat(benchmark::State& state) {
    std::string sb;
    sb.reserve(64);
    int frame = 0;
    float ms = 16.6667f;
    char buf[64];
    for (auto _ : state) {
        sb.clear();
        int n = std::snprintf(buf, sizeof buf, "%06d %.2f", frame, static_cast<double>(ms));
        sb.append(buf, static_cast<std::size_t>(n));
        benchmark::DoNotOptimize(sb.data());
        ++frame;
        ms += 0.01f;
    }
}
BENCHMARK(BM_SnprintfIntAndFloat);

} // namespace
