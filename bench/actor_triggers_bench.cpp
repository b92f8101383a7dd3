// One animation event on 100 actors, each with five halt trigger records listening on it,
// against calling the same five records' actions directly. Aim: the event path within 3x of
// the direct calls (PAIRS in summary.py).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/AnimatorEventDispatcher.h"
#include "actors/triggers/ActorTriggers.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"

using namespace Takrel;

namespace {

constexpr int kActors = 100;
constexpr int kRecords = 5;

// A halt record whose action the direct reference may call.
class BenchHalt : public ActorTriggerHalt {
public:
    using ActorTriggerHalt::Fire;
};

struct Scene {
    std::unique_ptr<Zemble::FrameStepper> frames = std::make_unique<Zemble::FrameStepper>();
    std::vector<AnimatorEventDispatcher*> dispatchers;
    std::vector<std::shared_ptr<BenchHalt>> records;
    std::vector<Zemble::Transform*> sources;
    Zemble::Transform* target = Zemble::GameObject::Create("Target")->transform();

    Scene() {
        for (int i = 0; i < kActors; ++i) {
            Zemble::GameObject* go = Zemble::GameObject::Create("Actor");
            go->SetActive(false);
            auto* triggers = go->AddComponent<ActorTriggers>();
            for (int r = 0; r < kRecords; ++r) {
                auto halt = std::make_shared<BenchHalt>();
                halt->eventName = "Hit";
                halt->haltTime = 0.1f;
                halt->slowDown = 0.5f;
                triggers->halts.push_back(halt);
                records.push_back(halt);
            }
            go->SetActive(true);
            triggers->SetTarget(target);
            dispatchers.push_back(go->GetComponent<AnimatorEventDispatcher>());
            sources.push_back(go->transform());
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_TriggerEventDispatch(benchmark::State& state) {
    Scene& s = TheScene();
    const std::string name = "Hit", param;
    Zemble::AnimatorStateInfo info;
    for (auto _ : state) {
        for (auto* d : s.dispatchers) d->DispatchEvent(name, param, info);
        benchmark::ClobberMemory();
    }
    Zemble::Time::SetTimeScale(1);
    state.SetItemsProcessed(state.iterations() * kActors * kRecords);
}
BENCHMARK(BM_TriggerEventDispatch);

void BM_TriggerActionsDirect(benchmark::State& state) {
    Scene& s = TheScene();
    Zemble::AnimatorStateInfo info;
    for (auto _ : state) {
        for (size_t i = 0; i < s.records.size(); ++i) s.records[i]->Fire(s.sources[i / kRecords], s.target, info);
        benchmark::ClobberMemory();
    }
    Zemble::Time::SetTimeScale(1);
    state.SetItemsProcessed(state.iterations() * kActors * kRecords);
}
BENCHMARK(BM_TriggerActionsDirect);

} // namespace
