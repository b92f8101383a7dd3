// The render-module actor's mask getter, which pushes an enum value of the mask's type, against
// its plain number getter (maxDistance) on the same component, timed in the same run. Aims: the
// enum getter within 1.5x the number getter ("ratio") and no allocation per read once the
// value has been pushed before ("allocs_per_call").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/StackTraits.h"
#include "render/modules/SRPActor.h"
#include "scripting/bindings/Vesk_Rendering_SRP_Modules_SRPActorWrap.h"
#include "support/AllocationCount.h"
#include "support/CountingNew.inc"
#include "Median.h"

namespace {

using Vesk::Rendering::SRP::Modules::SRPActor;

struct Fixture {
    Zemble::FrameStepper frames;
    ZLua::LuaState state;
    SRPActor* actor = nullptr;
    Fixture() {
        state.Start();
        state.BeginModule(nullptr);
        Vesk_Rendering_SRP_Modules_SRPActorWrap::Register(state);
        state.EndModule();
        actor = Zemble::GameObject::Create("actor")->AddComponent<SRPActor>();
        actor->assetMask = 33;
        actor->maxDistance = 40.0f;
        lua_State* L = state.L();
        ZLua::StackTraits<SRPActor*>::Push(L, actor);
        lua_setglobal(L, "actor");
        state.DoString(R"(
            function EnumGetter(n) local a = actor for i = 1, n do local v = a.assetMask end end
            function NumberGetter(n) local a = actor for i = 1, n do local v = a.maxDistance end end
        )");
        RunLoop("EnumGetter", 10);  // the value is pushed once before timing
    }
    void RunLoop(const char* name, int n) {
        lua_State* L = state.L();
        lua_getglobal(L, name);
        lua_pushinteger(L, n);
        lua_call(L, 1, 0);
    }
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

constexpr int kCalls = 100000;

double TimeLoop(const char* name) {
    auto start = std::chrono::steady_clock::now();
    TheFixture().RunLoop(name, kCalls);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kCalls;
}

// The median of rounds that time both sides in turn (see Median.h).
void BM_SRPActorEnumGetter_Ratio(benchmark::State& state) {
    std::vector<double> enumRounds, numberRounds;
    long allocs = 0;
    for (auto _ : state) {
        long before = testsupport::allocations.load();
        enumRounds.push_back(TimeLoop("EnumGetter"));
        allocs = testsupport::allocations.load() - before;
        numberRounds.push_back(TimeLoop("NumberGetter"));
    }
    ReportMedians(state, "enum_ns", enumRounds, "number_ns", numberRounds);
    state.counters["allocs_per_call"] = static_cast<double>(allocs) / kCalls;
}

} // namespace

BENCHMARK(BM_SRPActorEnumGetter_Ratio)->Iterations(20);
