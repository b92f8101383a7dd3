// Frame-loop overhead per behaviour: one engine frame over 10,000 script components against a
// plain loop calling the same Update and LateUpdate on the same objects, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"

// Outside the anonymous namespace so the plain loop makes real virtual calls, as the engine
// does, instead of calls the compiler can see through.
class Ticker : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Ticker, Zemble::ScriptBehaviour)
public:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    long updates = 0;
    long lateUpdates = 0;
};

namespace {

constexpr int kBehaviours = 10000;

void BM_FrameLoopAgainstPlainLoop(benchmark::State& state) {
    Zemble::Debug::SetConsoleEnabled(false);
    Zemble::FrameStepper frames;
    std::vector<Ticker*> tickers;
    tickers.reserve(kBehaviours);
    for (int i = 0; i < kBehaviours; ++i) {
        // A few components per game object, as scenes have.
        static Zemble::GameObject* holder = nullptr;
        if (i % 4 == 0) holder = Zemble::GameObject::Create("Holder");
        tickers.push_back(holder->AddComponent<Ticker>());
    }
    frames.Step();  // Start has run

    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, plainTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        frames.Step();
        auto t1 = Clock::now();
        for (Ticker* t : tickers) t->Update();
        for (Ticker* t : tickers) t->LateUpdate();
        auto t2 = Clock::now();
        engineTime += t1 - t0;
        plainTime += t2 - t1;
    }
    benchmark::DoNotOptimize(tickers.front()->updates);
    double n = static_cast<double>(state.iterations()) * kBehaviours;
    double engineNs = std::chrono::duration<double, std::nano>(engineTime).count() / n;
    double plainNs = std::chrono::duration<double, std::nano>(plainTime).count() / n;
    state.counters["engine_ns_per_behaviour"] = engineNs;
    state.counters["plain_ns_per_behaviour"] = plainNs;
    state.counters["ratio"] = plainNs > 0 ? engineNs / plainNs : 0;  // aim: under 3
    Zemble::Debug::SetConsoleEnabled(true);
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(Ticker)

BENCHMARK(BM_FrameLoopAgainstPlainLoop)->Unit(benchmark::kMicrosecond);
