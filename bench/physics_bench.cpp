// Ray casts: 1,000 downward rays into 10,000 static boxes through Physics::Raycast against a
// plain loop testing every box for every ray. Aim: the engine at least 10x faster
// ("speedup" counter of BM_PhysicsRaycast_Ratio: reference time over engine time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Physics.h"

using namespace Zemble;

namespace {

// Builds one seeded scene of boxes and downward rays, held both as engine colliders and as plain
// arrays, and adds up the nearest hit distances through either route. A miss adds nothing on both
// sides, so matching sums indicate matching hits, which the ratio benchmark checks while it times
// them. The scene is built on first use, before the timed loops, and the benchmarks only read it.
constexpr int kSide = 100;  // 100 x 100 boxes
constexpr int kRays = 1000;

struct Scene {
    std::unique_ptr<FrameStepper> frames = std::make_unique<FrameStepper>();
    std::vector<Vector3> centers;
    std::vector<Vector3> half;
    std::vector<Ray> rays;

    Scene() {
        // The fixed seed repeats the same random sequence in each run, so timings are taken on the
        // same layout.
        std::mt19937 rng(99);
        std::uniform_real_distribution<float> height(0.0f, 5.0f), size(0.5f, 1.5f), spot(0.0f, kSide * 2.0f);
        for (int x = 0; x < kSide; ++x)
            for (int z = 0; z < kSide; ++z) {
                // Centres are 2 apart and boxes at most 1.5 wide, so neighbours stay at least 0.5
                // apart. A vertical ray therefore meets one box or falls through a gap.
                Vector3 c(x * 2.0f, height(rng), z * 2.0f);
                // The order of these three draws is up to the compiler, but both sides use the
                // resulting s.
                Vector3 s(size(rng), size(rng), size(rng));
                auto* go = GameObject::Create("Box");
                go->transform()->SetPosition(c);
                go->AddComponent<BoxCollider>()->SetSize(s);
                centers.push_back(c);
                half.push_back(s * 0.5f);
            }
        // The highest box top is 5 + 0.75 = 5.75, so rays from 50 start above all of them.
        for (int i = 0; i < kRays; ++i) rays.emplace_back(Vector3(spot(rng), 50.0f, spot(rng)), Vector3::down);
        // Needed after the positions are set and before the first ray, so that the queries see the
        // boxes where they were placed.
        Physics::SyncTransforms();
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

double RunEngine(Scene& s) {
    double sum = 0;
    RaycastHit hit;
    for (const Ray& ray : s.rays)
        if (Physics::Raycast(ray, hit)) sum += hit.distance;
    return sum;
}

// Every box for every ray (slab test on axis-aligned boxes).
double RunReference(Scene& s) {
    double sum = 0;
    const float inf = std::numeric_limits<float>::infinity();
    for (const Ray& ray : s.rays) {
        float best = inf;
        for (std::size_t i = 0; i < s.centers.size(); ++i) {
            float tNear = -inf, tFar = inf;
            bool miss = false;
            for (int a = 0; a < 3 && !miss; ++a) {
                float o = ray.origin[a] - s.centers[i][a], d = ray.direction[a], h = s.half[i][a];
                // A downward ray has no x or z movement, so dividing would give infinities, or NaN
                // on a face. On such an axis the ray misses unless its origin lies between the two
                // faces.
                if (d == 0.0f) {
                    miss = o < -h || o > h;
                    continue;
                }
                // Distances to the two faces. For a box at height 3 with half size 0.5 and a ray
                // from 50, o is 47 and d is -1, giving 47.5 and 46.5; the swap makes 46.5 the
                // entry and 47.5 the exit.
                float t1 = (-h - o) / d, t2 = (h - o) / d;
                if (t1 > t2) std::swap(t1, t2);
                tNear = std::max(tNear, t1);
                tFar = std::min(tFar, t2);
                miss = tNear > tFar;
            }
            // A negative entry distance means the box is behind the origin or contains it, and
            // neither counts as a hit.
            if (!miss && tNear >= 0.0f && tNear < best) best = tNear;
        }
        if (best < inf) sum += best;
    }
    return sum;
}

void BM_PhysicsRaycast_Engine(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(RunEngine(s));
    state.SetItemsProcessed(state.iterations() * kRays);
}

void BM_PhysicsRaycast_Reference(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(RunReference(s));
    state.SetItemsProcessed(state.iterations() * kRays);
}

// Both in each iteration, so the comparison is under the same machine load.
void BM_PhysicsRaycast_Ratio(benchmark::State& state) {
    Scene& s = TheScene();
    using Clock = std::chrono::steady_clock;
    double engine = 0, reference = 0, mismatch = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        double a = RunEngine(s);
        auto t1 = Clock::now();
        double b = RunReference(s);
        auto t2 = Clock::now();
        // Adds 1 for a round whose sums differ by more than 1%. The floor of 1.0 keeps the
        // tolerance from shrinking to nothing when the sums are near zero.
        mismatch += std::fabs(a - b) > 1e-2 * std::max(1.0, std::fabs(b));
        engine += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
    }
    // A ratio of total times, not a mean of ratios: 2 s against 30 s gives 15.
    state.counters["speedup"] = engine > 0 ? reference / engine : 0;
    state.counters["mismatches"] = mismatch;
}

} // namespace

BENCHMARK(BM_PhysicsRaycast_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsRaycast_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsRaycast_Ratio)->Unit(benchmark::kMillisecond);
