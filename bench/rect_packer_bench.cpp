// The atlas rectangle packer against stb_rect_pack on the same rectangles, 100 and 500 into
// 1024 x 1024 by full repack (occupancy of both reported), and the allocations of a steady
// incremental cycle (ids removed and added again, reported at their old places).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "support/AllocationCount.h"
#include "support/CountingNew.inc"
#include "ui/atlas/RectPacker.h"

using namespace Vesk::Rendering::SRP::DynamicAtlas;

namespace {

// Packs the same pseudo-random rectangles with two packers and compares how many fit and how much
// of the square they cover, then counts allocations while a filled packer swaps a few entries. The
// packer under test reports placements through a handler that sums them, whereas stb leaves its
// results in the rectangle array, which is summed after the loop.
constexpr int kSide = 1024;

struct Size {
    int w, h;
};

std::vector<Size> Sizes(int count) {
    // The fixed seed makes every call return the same list, and the first 100 of 500 sizes equal
    // the list of 100. Sides average 36, so 500 rectangles ask for about 500 x 1296 = 648,000 of
    // 1,048,576 pixels, or 0.62.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> side(8, 64);
    std::vector<Size> sizes;
    for (int i = 0; i < count; ++i) sizes.push_back({side(random), side(random)});
    return sizes;
}

// Sums only successful placements, so rectangles that fail lower the occupancy. The packer is
// given its address, so it must outlive the packer.
class Counter : public RectPackHandler {
public:
    void OnRectPacked(int, int, int, int w, int h, bool) override { area += double(w) * h, ++placed; }
    void OnRectPackFailed(int) override {}
    void OnRectPackFinished(bool) override {}
    double area = 0;
    int placed = 0;
};

void BM_RectPackerFullRepack(benchmark::State& state) {
    const auto sizes = Sizes(int(state.range(0)));
    Counter counter;
    for (auto _ : state) {
        RectPacker packer(kSide, kSide, 0, false, &counter);
        // Reset in each pass, so the counters after the loop describe the last repack and not a
        // sum over all passes.
        counter = Counter{};
        for (size_t i = 0; i < sizes.size(); ++i) packer.AddRect(int(i) + 1, sizes[i].w, sizes[i].h);
        packer.StartPack();
        packer.CompleteJob();
        benchmark::DoNotOptimize(counter.placed);
    }
    state.counters["placed"] = counter.placed;
    state.counters["occupancy"] = counter.area / (double(kSide) * kSide);
}
BENCHMARK(BM_RectPackerFullRepack)->Arg(100)->Arg(500);

void BM_StbRectPack(benchmark::State& state) {
    const auto sizes = Sizes(int(state.range(0)));
    // One node per pixel of width is what stb needs to pack without rounding widths up.
    std::vector<stbrp_node> nodes(kSide);
    std::vector<stbrp_rect> rects(sizes.size());
    double area = 0;
    int placed = 0;
    for (auto _ : state) {
        stbrp_context context;
        stbrp_init_target(&context, kSide, kSide, nodes.data(), int(nodes.size()));
        // Refilled in each pass because packing writes the position and the packed flag into these
        // entries.
        for (size_t i = 0; i < sizes.size(); ++i) rects[i] = stbrp_rect{int(i), sizes[i].w, sizes[i].h, 0, 0, 0};
        stbrp_pack_rects(&context, rects.data(), int(rects.size()));
        benchmark::DoNotOptimize(rects.data());
    }
    for (const stbrp_rect& r : rects)
        if (r.was_packed) area += double(r.w) * r.h, ++placed;
    state.counters["placed"] = placed;
    state.counters["occupancy"] = area / (double(kSide) * kSide);
}
BENCHMARK(BM_StbRectPack)->Arg(100)->Arg(500);

// Steady cycles: the same ids removed and added again each cycle.
void BM_RectPackerSteadyCycleAllocations(benchmark::State& state) {
    const auto sizes = Sizes(100);
    Counter counter;
    RectPacker packer(kSide, kSide, 2, true, &counter);
    // The first fill happens outside the counted scope, so its allocations are left out of the
    // result.
    for (size_t i = 0; i < sizes.size(); ++i) packer.AddRect(int(i) + 1, sizes[i].w, sizes[i].h);
    packer.StartPack();
    packer.CompleteJob();
    long allocations = 0, cycles = 0;
    for (auto _ : state) {
        testsupport::AllocationScope scope;
        for (int id = 1; id <= 10; ++id) {
            packer.RemoveRect(id);
            // An id maps to the size at id - 1, so each rectangle returns with its old dimensions
            // and the set of 100 is unchanged after a cycle.
            packer.AddRect(id, sizes[size_t(id - 1)].w, sizes[size_t(id - 1)].h);
        }
        packer.StartPack();
        packer.CompleteJob();
        allocations += scope.Count();
        ++cycles;
    }
    state.counters["allocations_per_cycle"] = cycles ? double(allocations) / double(cycles) : 0;
}
BENCHMARK(BM_RectPackerSteadyCycleAllocations);

} // namespace
