// The UI mesh streams: 6,000 vertices (1,500 quads) streamed out of a VertexHelper and back in
// as a triangle stream, as a mesh effect does, against memcpy of the same vertex bytes, both
// measured in the same run (aim: within 2x).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/ui/VertexHelper.h"

using namespace Zemble;

namespace {

constexpr int kQuads = 1500;

VertexHelper MakeHelper() {
    VertexHelper vh;
    for (int i = 0; i < kQuads; ++i) {
        UIVertex q[4];
        for (int k = 0; k < 4; ++k) q[k].position = Vector3(float(i), float(k), 0);
        vh.AddUIVertexQuad(q);
    }
    return vh;
}

void StreamOutAndIn(benchmark::State& state) {
    VertexHelper source = MakeHelper();
    std::vector<UIVertex> stream;
    VertexHelper target;
    for (auto _ : state) {
        source.GetUIVertexStream(stream);
        target.Clear();
        target.AddUIVertexTriangleStream(stream);
        benchmark::DoNotOptimize(target.currentVertCount());
    }
    state.counters["vertices"] = static_cast<double>(stream.size());
}

// The same bytes moved twice with memcpy: the stream (9,000 vertices) out, then back in.
void MemcpyBaseline(benchmark::State& state) {
    std::vector<UIVertex> from(kQuads * 6), middle(kQuads * 6), to(kQuads * 6);
    for (auto _ : state) {
        std::memcpy(middle.data(), from.data(), from.size() * sizeof(UIVertex));
        std::memcpy(to.data(), middle.data(), middle.size() * sizeof(UIVertex));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(StreamOutAndIn);
BENCHMARK(MemcpyBaseline);
