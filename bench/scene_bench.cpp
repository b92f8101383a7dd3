// Scene culling and the object-name ring:
// - one UpdateCull pass over 200 entries of three renderers each, against a plain loop of the
//   same distance tests and mask writes (aim: within 2x);
// - GetObjectName of an object already in the ring, against an unordered_map<int, std::string>
//   find (aim: within 1.5x), with the heap allocations per call as a counter
//   ("allocs_per_call", aim 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/materials/QualityConfig.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "scene/SceneOptimize.h"
#include "render/ordering/ObjectNameMgr.h"

// Counts C++ heap allocations.
#include "support/CountingNew.inc"

using namespace Zemble;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Whole nanoseconds are returned as a double, so the ratios below divide without integer
// truncation.
double Ns(SteadyClock::duration d) { return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()); }

// SetParent gets false to keep the local values instead of the world ones; the local position is
// then set, so `at` is an offset from the parent.
GameObject* Child(const std::string& name, GameObject* parent, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    return go;
}

void BM_SceneUpdateCull200_Ratio(benchmark::State& state) {
    FrameStepper frames;
    QualityConfig::SetQualityLevel(0);
    GameObject* main = GameObject::Create("Main");
    // The tree is built under an inactive root. The optimizer is added last and the root switched
    // on after it, so the 200 models are already in place when it becomes active.
    main->SetActive(false);
    GameObject* models = Child("Models", main, Vector3::zero);
    auto* mesh = Object::Create<Mesh>();
    // The first two vertices are opposite corners, giving bounds 4 units wide around the origin;
    // the third lies inside and does not change them.
    mesh->SetVertices({{-2, -2, -2}, {2, 2, 2}, {0, 0, 0}});
    mesh->RecalculateBounds();
    // What the reference loop needs for one model, gathered up front so that its timed part does
    // no lookups.
    struct Plain {
        Transform* transform;
        std::vector<Renderer*> renderers;
        std::vector<uint32_t> masks;
    };
    std::vector<Plain> plain;
    for (int i = 0; i < 200; ++i) {
        // A grid of 20 by 10 models, 10 units apart: i = 57 gives x = 17 * 10 = 170 and z = 2 * 10
        // = 20.
        GameObject* model = Child("M" + std::to_string(i), models, {static_cast<float>(i % 20) * 10, 0, static_cast<float>(i / 20) * 10});
        Plain p{model->transform(), {}, {}};
        for (int r = 0; r < 3; ++r) {
            GameObject* chunk = Child("Chunk", model, {static_cast<float>(r), 0, 0});
            chunk->AddComponent<MeshFilter>()->sharedMesh = mesh;
            p.renderers.push_back(chunk->AddComponent<MeshRenderer>());
            // The mask the reference writes back when the model is within range.
            p.masks.push_back(1);
        }
        plain.push_back(std::move(p));
    }
    auto* optimizer = main->AddComponent<SceneOptimize>();
    main->SetActive(true);
    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    eye->transform()->SetPosition({50, 0, 50});
    // The eleven distances are equal, so the limit is 60 whichever of them applies to an entry;
    // the reference reads index 2.
    const std::vector<float> distances(11, 60.0f);
    optimizer->SetCullingDistances(distances);
    optimizer->UpdateCull();  // takes the camera as centre
    const Vector3 centre = eye->transform()->position();

    SteadyClock::duration ours{}, reference{};
    // One reading, t1, both ends the optimizer's time and starts the reference's, so the two run
    // back to back in each iteration.
    for (auto _ : state) {
        auto t0 = SteadyClock::now();
        optimizer->UpdateCull();
        auto t1 = SteadyClock::now();
        // The reference: the same distance tests and mask writes over the same renderers.
        for (Plain& p : plain) {
            const float d = distances[2] * 1.0f;
            const Vector3 delta = p.transform->position() - centre;
            // Squares are compared to save a root. With the centre at (50, 0, 50), a model at
            // (110, 0, 50) gives 3600 <= 3600 and is visible; the next one at x = 120 gives 4900
            // and is not.
            const bool visible = delta.x * delta.x + delta.y * delta.y + delta.z * delta.z <= d * d;
            for (size_t r = 0; r < p.renderers.size(); ++r) p.renderers[r]->renderingLayerMask = visible ? p.masks[r] : 0u;
        }
        // Makes the compiler treat the mask writes as observed, so they have to be done before t2
        // is read.
        benchmark::ClobberMemory();
        auto t2 = SteadyClock::now();
        ours += t1 - t0;
        reference += t2 - t1;
    }
    // Reported so that a reader can see the optimizer really held the 200 models; with fewer, the
    // ratio would compare unequal work.
    state.counters["entries"] = static_cast<double>(optimizer->cullEntries().size());
    state.counters["ratio"] = Ns(reference) > 0 ? Ns(ours) / Ns(reference) : 0;  // aim: under 2
}
BENCHMARK(BM_SceneUpdateCull200_Ratio);

void BM_GetObjectName_Ratio(benchmark::State& state) {
    FrameStepper frames;
    ObjectNameMgr names;
    std::unordered_map<int, std::string> plain;
    // Room for far more than the 1000 entries, so the map does not rehash while it is filled.
    plain.reserve(8192);
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 1000; ++i) {
        // The prefix alone has 27 characters, too long for the small-string buffer of the common
        // standard libraries, so a copy of the name would show up as an allocation.
        objects.emplace_back(GameObject::Create("fx_effect_with_a_long_name_" + std::to_string(i)));
        // Asking for the name once here puts the object in the ring before timing starts.
        names.GetObjectName(objects.back().get());
        plain.emplace(objects.back()->GetInstanceID(), objects.back()->name());
    }
    std::vector<Object*> raw;
    for (auto& o : objects) raw.push_back(o.get());
    SteadyClock::duration ours{}, reference{};
    long allocations = 0, calls = 0;
    size_t i = 0;
    for (auto _ : state) {
        // Walks the objects in turn and wraps: iteration 1000 takes object 0 again.
        Object* obj = raw[i++ % raw.size()];
        // Read before t0, and again after t1, to keep the counter's own loads out of the timed
        // span.
        long before = testsupport::allocations.load(std::memory_order_relaxed);
        auto t0 = SteadyClock::now();
        // A hundred calls per pair of clock readings spread the cost of reading the clock; using
        // the size keeps the call from being dropped.
        for (int k = 0; k < 100; ++k) benchmark::DoNotOptimize(names.GetObjectName(obj).size());
        auto t1 = SteadyClock::now();
        allocations += testsupport::allocations.load(std::memory_order_relaxed) - before;
        // The same key read from the object each time, as GetObjectName does.
        for (int k = 0; k < 100; ++k) benchmark::DoNotOptimize(plain.find(obj->GetInstanceID())->second.size());
        auto t2 = SteadyClock::now();
        ours += t1 - t0;
        reference += t2 - t1;
        calls += 100;
    }
    state.counters["allocs_per_call"] = calls > 0 ? static_cast<double>(allocations) / static_cast<double>(calls) : 0;
    state.counters["ratio"] = Ns(reference) > 0 ? Ns(ours) / Ns(reference) : 0;  // aim: under 1.5
}
BENCHMARK(BM_GetObjectName_Ratio);

} // namespace
