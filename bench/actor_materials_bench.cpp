// Actor materials. GetClonedMaterial on a recorded renderer against an unordered_map look-up of
// the same renderer (aim: within 2x, "ratio" of BM_GetClonedMaterial_Ratio); the variant
// cache's hit against an unordered_map find of the same keys (within 2x, BM_MaterialCacheHit_Ratio);
// CullingRenderers over 10,000 wrappers of two boxes against the engine's batched box test over
// the same 20,000 boxes (within 1.5x, BM_CullingRenderers_Ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "render/materials/CullingManager.h"
#include "render/materials/MaterialMgr.h"
#include "render/materials/RendererMaterialCache.h"
#include "render/materials/TakrelRenderer.h"
#include "framework/core/GeometryUtilityHelper.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/GeometryUtility.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"

using namespace Zemble;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecorded = 2000;
constexpr int kKeys = 512;
constexpr int kWrappers = 10000;

struct World {
    std::unique_ptr<FrameStepper> frames = std::make_unique<FrameStepper>();
    std::vector<Renderer*> renderers;
    std::unordered_map<Renderer*, Material*> plain;
    Material* base = nullptr;
    World() {
        base = Material::Create(static_cast<Shader*>(nullptr));
        for (int i = 0; i < kRecorded; ++i) {
            auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
            r->SetSharedMaterial(base);
            renderers.push_back(r);
            plain[r] = MaterialMgr::Instance().GetClonedMaterial(r);
        }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// One recorded renderer asked again and again (records of kRecorded renderers in the maps):
// the manager's look-up plus the engine's getter, against a plain map's look-up of that renderer.
void BM_GetClonedMaterial_Ratio(benchmark::State& state) {
    World& w = TheWorld();
    auto& mgr = MaterialMgr::Instance();
    constexpr int kCalls = 1000;
    double ours = 0.0, reference = 0.0;
    size_t next = 0;
    for (auto _ : state) {
        Renderer* r = w.renderers[next++ % w.renderers.size()];
        auto t0 = Clock::now();
        for (int i = 0; i < kCalls; ++i) {
            benchmark::DoNotOptimize(r);
            benchmark::DoNotOptimize(mgr.GetClonedMaterial(r));
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kCalls; ++i) {
            benchmark::DoNotOptimize(r);
            benchmark::DoNotOptimize(w.plain.find(r)->second);
        }
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = reference > 0.0 ? ours / reference : 0.0;
}

void BM_MaterialCacheHit_Ratio(benchmark::State& state) {
    World& w = TheWorld();
    using Cache = Takrel::RendererMaterialCache;
    auto& cache = Cache::Instance();
    std::vector<Cache::CacheKey> keys;
    std::unordered_map<Cache::CacheKey, Material*, Cache::CacheKeyComparer, Cache::CacheKeyComparer> plain;
    std::mt19937 rng(5);
    for (int i = 0; i < kKeys; ++i) {
        Cache::CacheKey key{w.base->GetInstanceID(), 2000 + i % 64, Takrel::ShaderKeywords(uint32_t(rng()) & 0x7u)};
        keys.push_back(key);
        plain[key] = cache.GetMaterial(w.base, key.RenderQueue, key.Keywords);
    }
    double ours = 0.0, reference = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const auto& k : keys) benchmark::DoNotOptimize(cache.GetMaterial(w.base, k.RenderQueue, k.Keywords));
        auto t1 = Clock::now();
        for (const auto& k : keys) benchmark::DoNotOptimize(plain.find(k)->second);
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = reference > 0.0 ? ours / reference : 0.0;
}

void BM_CullingRenderers_Ratio(benchmark::State& state) {
    TheWorld();
    static std::vector<Bounds> boxes;
    static std::vector<std::uint8_t> visible;
    static std::array<Plane, 6> planes;
    if (boxes.empty()) {
        auto* camera = GameObject::Create("cam")->AddComponent<Camera>();
        camera->farClipPlane = 300.0f;
        Takrel::GeometryUtilityHelper::ExtractPlanes(planes, camera);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> ahead(10.0f, 200.0f), side(-5.0f, 5.0f);
        for (int i = 0; i < kWrappers; ++i) {
            // The first box behind the camera, the second in view: both are tested, none hidden.
            Bounds behind(Vector3(side(rng), side(rng), -ahead(rng)), Vector3(1, 1, 1));
            Bounds seen(Vector3(side(rng), side(rng), ahead(rng)), Vector3(1, 1, 1));
            auto* go = GameObject::Create("w");
            go->AddComponent<MeshRenderer>();
            go->AddComponent<Takrel::TakrelRenderer>()->SetCustomBounds({behind, seen});
            boxes.push_back(behind);
            boxes.push_back(seen);
        }
        visible.resize(boxes.size());
    }
    auto& manager = Takrel::CullingManager::Instance();
    double ours = 0.0, reference = 0.0;
    std::size_t hidden = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        manager.CullingRenderers(planes.data());
        auto t1 = Clock::now();
        std::size_t seen = GeometryUtility::TestPlanesAABB(planes.data(), 6, boxes.data(), boxes.size(), visible.data());
        auto t2 = Clock::now();
        hidden += manager.culling().size();
        manager.RestoreRenderers();
        benchmark::DoNotOptimize(seen);
        ours += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = reference > 0.0 ? ours / reference : 0.0;
    state.counters["hidden"] = static_cast<double>(hidden);
}

}  // namespace

BENCHMARK(BM_GetClonedMaterial_Ratio);
BENCHMARK(BM_MaterialCacheHit_Ratio);
BENCHMARK(BM_CullingRenderers_Ratio)->Unit(benchmark::kMillisecond);
