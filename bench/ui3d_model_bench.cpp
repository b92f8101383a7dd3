// The 3D model in the UI with 200 renderers below it:
// - SetOverrideOrder against sorting 200 integers with std::sort in the same run (aim: within 3x);
// - the per-frame prune of its renderers against a plain walk of their parent chains (aim:
//   within 2x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "scene/UI3DModel.h"
#include "ui/OverrideOrderGroupMgr.h"

using namespace Zemble;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Sets both the renderers built in Stage and the integers sorted for reference, so both sides of
// the sort ratio handle the same count.
constexpr int kRenderers = 200;

// Goes through whole nanoseconds to a double, so that the ratios below divide in floating point
// rather than in integers.
double Ns(SteadyClock::duration d) { return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()); }

// The hierarchy both benchmarks measure, built once before the timed loop. The pointers are raw,
// and Stage has no destructor that destroys the objects it creates.
struct Stage {
    Takrel::UI3DModel* model = nullptr;
    std::vector<Renderer*> renderers;

    Stage() {
        GameObject* root = GameObject::Create("Panel");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        root->AddComponent<UI::CanvasScaler>();
        GameObject* stage = GameObject::Create("Stage");
        stage->AddComponent<RectTransform>();
        stage->transform()->SetParent(root->transform(), false);
        // Stays inactive until all renderers and the model component are in place, so the
        // activation at the end meets the complete hierarchy.
        stage->SetActive(false);
        Material* shared = Material::Create(Shader::Create("Takrel/Model"));
        // Models nest a few levels deep, as characters with their bones do.
        for (int i = 0; i < kRenderers; ++i) {
            GameObject* parent = stage;
            for (int d = 0; d < 3; ++d) {
                GameObject* bone = GameObject::Create("Bone");
                bone->transform()->SetParent(parent->transform(), false);
                parent = bone;
            }
            auto* r = parent->AddComponent<MeshRenderer>();
            // Gives many duplicates on purpose: renderers 0, 20, 40 and so on share order 0, with
            // ten renderers on each of the 20 values.
            r->sortingOrder = i % 20;
            r->SetSharedMaterial(shared);
            renderers.push_back(r);
        }
        model = stage->AddComponent<Takrel::UI3DModel>();
        stage->SetActive(true);
    }
};

void BM_UI3DSetOverrideOrder200_Ratio(benchmark::State& state) {
    FrameStepper frames;
    Stage stage;
    std::vector<int> orders;
    // 7919 leaves 19 when divided by 20, so the values run 0, 19, 18 down to 1 and repeat:
    // unsorted input with the same ten duplicates per value as the renderers.
    for (int i = 0; i < kRenderers; ++i) orders.push_back((i * 7919) % 20);
    std::vector<int> work;
    SteadyClock::duration ours{}, plain{};
    for (auto _ : state) {
        int used = 0;
        auto t0 = SteadyClock::now();
        stage.model->SetOverrideOrder(100, 60, 400, used);
        auto t1 = SteadyClock::now();
        // Sorting leaves work in order, so it is refilled each round; otherwise later rounds would
        // sort sorted data. The copy counts towards the reference time.
        work = orders;
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
        auto t2 = SteadyClock::now();
        benchmark::DoNotOptimize(used);
        ours += t1 - t0;
        plain += t2 - t1;
    }
    // Divides the summed times of all rounds, not an average of per-round ratios. A reference
    // total of zero reports 0 instead of dividing by it.
    state.counters["ratio"] = Ns(plain) > 0 ? Ns(ours) / Ns(plain) : 0;  // aim: under 3
    OverrideOrderGroupMgr::Instance().OnGameStop();
}
BENCHMARK(BM_UI3DSetOverrideOrder200_Ratio);

void BM_UI3DPrune200_Ratio(benchmark::State& state) {
    FrameStepper frames;
    Stage stage;
    SteadyClock::duration ours{}, plain{};
    for (auto _ : state) {
        auto t0 = SteadyClock::now();
        stage.model->PruneRenderers();
        auto t1 = SteadyClock::now();
        // The reference: each renderer's parent chain walked to the top, looking at every node.
        int seen = 0;
        // Each chain has five nodes: three bones, the stage and the panel. That makes 1,000
        // component look-ups a round.
        for (Renderer* r : stage.renderers)
            for (Transform* t = r->transform(); t; t = t->parent()) seen += t->gameObject()->GetComponent<Takrel::UI3DModel>() != nullptr;
        benchmark::DoNotOptimize(seen);
        auto t2 = SteadyClock::now();
        ours += t1 - t0;
        plain += t2 - t1;
    }
    // Read after the loop, to be held against the 200 chains the reference walks.
    state.counters["managed"] = static_cast<double>(stage.model->rendererOrders.size());
    state.counters["ratio"] = Ns(plain) > 0 ? Ns(ours) / Ns(plain) : 0;  // aim: under 2
    OverrideOrderGroupMgr::Instance().OnGameStop();
}
BENCHMARK(BM_UI3DPrune200_Ratio);

} // namespace
