// Culling and draw sorting. Cull of 10,000 renderers against the batched TestPlanesAABB over
// the same bounds (aim: within 2x, "ratio" of BM_Cull_Ratio); sorting 5,000 chosen draws
// against std::sort of plain keys (aim: within 3x, "ratio" of BM_DrawSort_Ratio).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/GeometryUtility.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Culling.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RendererDrawing.h"

using namespace Zemble;

namespace {

// Compares engine culling with a bare plane test over the same boxes, and the engine's draw sort
// with a sort of packed integers. A shared world of randomly placed renderers is built once, with
// the culling parameters and bounds captured at that moment; the sort data borrows its renderers.
// Both benchmarks time their two sides back to back and report the quotient of the summed times.
constexpr int kRenderers = 10000;
constexpr int kDraws = 5000;

// The bounds are a snapshot, so moving a renderer or the camera after construction would let the
// two culling sides work from different data.
struct World {
    std::unique_ptr<FrameStepper> frames = std::make_unique<FrameStepper>();
    Camera* camera = nullptr;
    CullingParameters parameters;
    std::vector<Bounds> bounds;
    std::vector<std::uint8_t> visible;

    World() {
        auto* mesh = Object::Create<Mesh>();
        // These three points reach both extremes on every axis, so one triangle yields a unit cube
        // of bounds around the origin.
        mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
        mesh->SetTriangles({0, 1, 2});
        mesh->RecalculateBounds();
        auto* material = Material::Create(Object::Create<Shader>());
        std::mt19937 rng(99);
        std::uniform_real_distribution<float> pos(-200.0f, 200.0f);
        for (int i = 0; i < kRenderers; ++i) {
            auto* go = GameObject::Create("r");
            // Heights are scaled to -20 to 20 while the other axes span -200 to 200. No centre
            // lies more than about 284 from the origin, less than the far distance of 300 set
            // below.
            go->transform()->SetPosition(Vector3(pos(rng), pos(rng) * 0.1f, pos(rng)));
            go->AddComponent<MeshFilter>()->sharedMesh = mesh;
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        }
        camera = GameObject::Create("cam")->AddComponent<Camera>();
        camera->farClipPlane = 300.0f;
        camera->TryGetCullingParameters(parameters);
        for (Renderer* r : Object::FindObjectsOfType<Renderer>()) bounds.push_back(r->bounds());
        // One output byte per box; its size must follow that of the bounds, as the plane test
        // receives only the one count.
        visible.resize(bounds.size());
    }
};

World& TheWorld() {
    static World world;
    return world;
}

std::size_t RunCull(World& w) { return Culling::Cull(w.parameters).visibleRenderers.size(); }
std::size_t RunPlanes(World& w) {
    return GeometryUtility::TestPlanesAABB(w.parameters.planes.data(), 6, w.bounds.data(), w.bounds.size(), w.visible.data());
}

void BM_Cull_Ratio(benchmark::State& state) {
    World& w = TheWorld();
    using Clock = std::chrono::steady_clock;
    double cull = 0.0, planes = 0.0;
    std::size_t mismatches = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::size_t a = RunCull(w);
        auto t1 = Clock::now();
        std::size_t b = RunPlanes(w);
        auto t2 = Clock::now();
        // Adds one for each pass whose visible counts differ. It compares totals, so two different
        // sets of equal size go unnoticed.
        mismatches += a != b;
        cull += std::chrono::duration<double>(t1 - t0).count();
        planes += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = planes > 0.0 ? cull / planes : 0.0;
    state.counters["mismatches"] = static_cast<double>(mismatches);
}

struct Draws {
    std::vector<RendererDraw> draws;
    std::vector<std::uint64_t> keys;
    Draws() {
        // Called for its effect: the world must exist before the search below, or a run of the
        // sort benchmark alone would find no renderers and take a remainder by zero.
        World& w = TheWorld();
        std::vector<Renderer*> renderers = Object::FindObjectsOfType<Renderer>();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> distance(0.0f, 90000.0f);
        // Only 21 queue values are possible, so about 238 draws share each one and the sort must
        // look past the queue to order them.
        std::uniform_int_distribution<int> queue(1990, 2010);
        for (int i = 0; i < kDraws; ++i) {
            RendererDraw d;
            d.renderer = renderers[static_cast<size_t>(i) % renderers.size()];
            d.queue = queue(rng);
            d.distanceSqr = distance(rng);
            d.order = static_cast<std::uint32_t>(i);
            draws.push_back(d);
            // The queue fills the high half and the whole part of the squared distance the low
            // half, so integers compare by queue first, then near to far. Queue 2000 at 50.7 sorts
            // before 2000 at 900.2, and both before 2001 at 3.0. Distances stay below 90,000, so
            // they cannot spill into the queue bits.
            keys.push_back((static_cast<std::uint64_t>(d.queue) << 32) | static_cast<std::uint32_t>(d.distanceSqr));
        }
        (void)w;
    }
};

void BM_DrawSort_Ratio(benchmark::State& state) {
    static Draws source;
    using Clock = std::chrono::steady_clock;
    double ours = 0.0, plain = 0.0;
    for (auto _ : state) {
        // Sorting works in place, so each pass takes fresh copies; otherwise later passes would
        // sort data already in order. The copies are made before the clock starts.
        auto draws = source.draws;
        auto keys = source.keys;
        auto t0 = Clock::now();
        RendererDrawing::Sort(draws, SortingCriteria::CommonOpaque);
        auto t1 = Clock::now();
        std::sort(keys.begin(), keys.end());
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(draws.data());
        benchmark::DoNotOptimize(keys.data());
        ours += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = plain > 0.0 ? ours / plain : 0.0;
}

}  // namespace

BENCHMARK(BM_Cull_Ratio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSort_Ratio)->Unit(benchmark::kMillisecond);
