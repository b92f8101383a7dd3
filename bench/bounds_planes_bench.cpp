// Frustum culling throughput: GeometryUtility::TestPlanesAABB (the batch form) over a million boxes against a plain
// structure-of-arrays loop written for the compiler to vectorise. Aim: within 1.5x of the plain loop
// ("ratio" counter of BM_BoundsPlanes_Ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/math/GeometryUtility.h"

using namespace Zemble;

namespace {

// Every pass covers exactly this many boxes, and the item counters multiply by it, so it has to
// equal the length of each array in Scene.
constexpr std::size_t kBoxes = 1000000;

// One set of boxes in two layouts, so the engine and the plain loop answer the same question.
// Every runner writes its flags into the shared visible array, so a run overwrites the flags of
// the one before.
struct Scene {
    std::vector<Bounds> boxes;
    // The same boxes, one array per component, for the reference loop.
    std::vector<float> cx, cy, cz, ex, ey, ez;
    std::array<Plane, 6> planes;
    std::vector<std::uint8_t> visible;

    // visible gets its full size here because the runners write to it by index and never grow it.
    // The fixed seed repeats the same scene on each run.
    Scene() : visible(kBoxes) {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> pos(-200.0f, 200.0f), size(0.5f, 8.0f);
        for (std::size_t i = 0; i < kBoxes; ++i) {
            // The order in which the arguments draw from rng is left to the compiler, so the boxes
            // may differ between builds. Both layouts still agree, because the component arrays
            // are copied from b.
            Bounds b(Vector3(pos(rng), pos(rng) * 0.25f, pos(rng)), Vector3(size(rng), size(rng), size(rng)));
            boxes.push_back(b);
            cx.push_back(b.center.x); cy.push_back(b.center.y); cz.push_back(b.center.z);
            ex.push_back(b.extents.x); ey.push_back(b.extents.y); ez.push_back(b.extents.z);
        }
        // Read right to left: the inverse takes world points into the camera's space, then the
        // scale negates z before the projection is applied.
        Matrix4x4 view = Matrix4x4::Scale(Vector3(1, 1, -1)) *
                         Matrix4x4::TRS(Vector3(0, 10, -50), Quaternion::Euler(10, 20, 0), Vector3::one).inverse();
        planes = GeometryUtility::CalculateFrustumPlanes(Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 300) * view);
    }
};

// The scene is built on the first call. Each benchmark calls this before its loop, which keeps the
// set-up out of the measured time.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

std::size_t RunEngine(Scene& s) {
    return GeometryUtility::TestPlanesAABB(s.planes.data(), 6, s.boxes.data(), kBoxes, s.visible.data());
}

// One call per box, for comparison.
std::size_t RunEngineSingle(Scene& s) {
    std::size_t count = 0;
    const Plane* planes = s.planes.data();
    for (std::size_t i = 0; i < kBoxes; ++i) {
        bool v = GeometryUtility::TestPlanesAABB(planes, 6, s.boxes[i]);
        s.visible[i] = v;
        count += v;
    }
    return count;
}

// A box is dropped when even its farthest point along a plane's normal lies behind that plane.
// With normal (1, 0, 0), distance 5 and x extent 2, a centre at x = -6 gives -1 + 2 = 1 and
// passes, while x = -8 gives -3 + 2 = -1 and fails.
std::size_t RunReference(Scene& s) {
    float nx[6], ny[6], nz[6], ax[6], ay[6], az[6], d[6];
    for (int p = 0; p < 6; ++p) {
        nx[p] = s.planes[p].normal.x; ny[p] = s.planes[p].normal.y; nz[p] = s.planes[p].normal.z;
        ax[p] = std::fabs(nx[p]); ay[p] = std::fabs(ny[p]); az[p] = std::fabs(nz[p]);
        d[p] = s.planes[p].distance;
    }
    const float *cx = s.cx.data(), *cy = s.cy.data(), *cz = s.cz.data();
    const float *ex = s.ex.data(), *ey = s.ey.data(), *ez = s.ez.data();
    std::uint8_t* out = s.visible.data();
    std::size_t count = 0;
    for (std::size_t i = 0; i < kBoxes; ++i) {
        bool inside = true;
        for (int p = 0; p < 6; ++p) {
            float dist = nx[p] * cx[i] + ny[p] * cy[i] + nz[p] * cz[i] + d[p];
            float radius = ax[p] * ex[i] + ay[p] * ey[i] + az[p] * ez[i];
            // All six planes are tested without an early exit, which leaves the loop free of a
            // data-dependent branch. A box that just touches a plane counts as inside.
            inside &= dist + radius >= 0.0f;
        }
        out[i] = inside;
        count += inside;
    }
    return count;
}

void BM_BoundsPlanes_Engine(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(RunEngine(s));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBoxes));
}

void BM_BoundsPlanes_EngineOneByOne(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(RunEngineSingle(s));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBoxes));
}

void BM_BoundsPlanes_Reference(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(RunReference(s));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBoxes));
}

// Both loops in each iteration, so the ratio compares them under the same machine load.
void BM_BoundsPlanes_Ratio(benchmark::State& state) {
    Scene& s = TheScene();
    using Clock = std::chrono::steady_clock;
    double engine = 0.0, reference = 0.0;
    std::size_t mismatches = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::size_t a = RunEngine(s);
        auto t1 = Clock::now();
        std::size_t b = RunReference(s);
        auto t2 = Clock::now();
        // Counts iterations whose totals differ, not boxes. Which boxes were kept is not compared.
        mismatches += a != b;
        engine += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
    }
    // Total time over total time, so 1.2 means the engine took 1.2 times as long as the plain
    // loop.
    state.counters["ratio"] = reference > 0.0 ? engine / reference : 0.0;
    state.counters["mismatches"] = static_cast<double>(mismatches);
}

}  // namespace

BENCHMARK(BM_BoundsPlanes_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundsPlanes_EngineOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundsPlanes_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundsPlanes_Ratio)->Unit(benchmark::kMillisecond);
