// Animator updates: 200 animators of a two-layer controller updated once per frame, against a
// plain loop doing the same time arithmetic and condition checks on flat arrays. Aim: within
// 5x of the plain loop ("ratio" counter of BM_Animator_Ratio: engine time over reference).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"

using namespace Zemble;

namespace {

constexpr int kAnimators = 200;
constexpr float kFrame = 1.0f / 60.0f;

const char* kController = R"({
  "parameters": [{"name": "Speed", "type": 1, "default": 1}, {"name": "Attack", "type": 9}],
  "clips": [{"name": "Run", "length": 0.8, "loop": true}, {"name": "Swing", "length": 0.5}],
  "layers": [
    {"name": "Base Layer", "defaultState": "Run",
     "states": [{"name": "Run", "clip": "Run", "speedParameter": "Speed",
                 "transitions": [{"to": "Run", "conditions": [{"mode": "Less", "parameter": "Speed", "threshold": -1}]}]}]},
    {"name": "Upper", "weight": 1, "defaultState": "Idle",
     "states": [{"name": "Idle", "transitions": [{"to": "Swing", "conditions": [{"mode": "If", "parameter": "Attack"}]}]},
                {"name": "Swing", "clip": "Swing", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}
  ]
})";

struct Scene {
    std::unique_ptr<FrameStepper> frames = std::make_unique<FrameStepper>();
    std::vector<Animator*> animators;
    // The plain loop's state: per animator and layer a time, a state, the values.
    std::vector<float> time, speedParam, trigger;
    std::vector<int> stateOf;

    Scene() {
        std::string error;
        AnimatorController* controller = AnimatorController::FromJson(kController, error);
        for (int i = 0; i < kAnimators; ++i) {
            auto* a = GameObject::Create("Actor")->AddComponent<Animator>();
            a->SetRuntimeAnimatorController(controller);
            a->Update(0);
            animators.push_back(a);
        }
        time.assign(kAnimators * 2, 0);
        stateOf.assign(kAnimators * 2, 0);
        speedParam.assign(kAnimators, 1);
        trigger.assign(kAnimators, 0);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

float RunEngine(Scene& s, int frame) {
    float sum = 0;
    for (int i = 0; i < kAnimators; ++i) {
        Animator* a = s.animators[i];
        if ((frame + i) % 90 == 0) a->SetTrigger("Attack");
        a->Update(kFrame);
        sum += a->GetCurrentAnimatorStateInfo(1).normalizedTime;
    }
    return sum;
}

float RunReference(Scene& s, int frame) {
    const float lengths[2][2] = {{0.8f, 0.8f}, {1.0f, 0.5f}};
    float sum = 0;
    for (int i = 0; i < kAnimators; ++i) {
        if ((frame + i) % 90 == 0) s.trigger[i] = 1;
        for (int l = 0; l < 2; ++l) {
            int k = i * 2 + l;
            float mult = l == 0 ? s.speedParam[i] : 1.0f;
            s.time[k] += kFrame * mult / lengths[l][s.stateOf[k]];
            if (l == 0) {
                if (s.speedParam[i] < -1) s.time[k] = 0;
            } else if (s.stateOf[k] == 0 && s.trigger[i] != 0) {
                s.trigger[i] = 0;
                s.stateOf[k] = 1;
                s.time[k] = 0;
            } else if (s.stateOf[k] == 1 && s.time[k] >= 1) {
                s.stateOf[k] = 0;
                s.time[k] = 0;
            }
        }
        sum += s.time[i * 2 + 1];
    }
    return sum;
}

void BM_Animator_Engine(benchmark::State& state) {
    Scene& s = TheScene();
    int frame = 0;
    for (auto _ : state) benchmark::DoNotOptimize(RunEngine(s, frame++));
    state.SetItemsProcessed(state.iterations() * kAnimators);
}

void BM_Animator_Reference(benchmark::State& state) {
    Scene& s = TheScene();
    int frame = 0;
    for (auto _ : state) benchmark::DoNotOptimize(RunReference(s, frame++));
    state.SetItemsProcessed(state.iterations() * kAnimators);
}

// Both in each iteration, so the comparison is under the same machine load.
void BM_Animator_Ratio(benchmark::State& state) {
    Scene& s = TheScene();
    using Clock = std::chrono::steady_clock;
    double engine = 0, reference = 0;
    int frame = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(RunEngine(s, frame));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(RunReference(s, frame));
        auto t2 = Clock::now();
        ++frame;
        engine += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = reference > 0 ? engine / reference : 0;
}

} // namespace

BENCHMARK(BM_Animator_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Animator_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Animator_Ratio)->Unit(benchmark::kMicrosecond);
