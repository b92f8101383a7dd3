// A host call through a delegate bridge (two number arguments, a number result) against a raw
// lua_pcall of the same Lua function with a plain error handler, timed in the same run. Aim: the
// bridge under 2x the raw call ("ratio"), and no heap allocation per call ("allocs_per_call").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/lua/LuaState.h"
#include "scripting/registry/DelegateFactory.h"

// Counts C++ heap allocations (Lua's own allocator is not counted).
#include "support/CountingNew.inc"
#include "Median.h"

namespace {

using Comparison = Zemble::Delegate<int(int, int)>;

struct Fixture {
    ZLua::LuaState state;
    Comparison compare;
    int functionRef = LUA_NOREF;
    int tracebackRef = LUA_NOREF;
    Fixture() {
        state.Start();
        Takrel::DelegateFactory::Init();
        state.DoString("function Compare(a, b) return a - b end");
        compare = Takrel::DelegateFactory::CreateDelegate<Comparison>(state.GetFunction("Compare"));
        lua_State* L = state.L();
        lua_getglobal(L, "Compare");
        functionRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_getglobal(L, "debug");
        lua_getfield(L, -1, "traceback");
        tracebackRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pop(L, 1);
    }
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

constexpr int kCalls = 100000;

double TimeBridge() {
    const Comparison& compare = TheFixture().compare;
    int sum = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) sum += compare(i, 2);
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kCalls;
}

double TimeRaw() {
    Fixture& f = TheFixture();
    lua_State* L = f.state.L();
    int sum = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) {
        int top = lua_gettop(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, f.tracebackRef);
        lua_rawgeti(L, LUA_REGISTRYINDEX, f.functionRef);
        lua_pushnumber(L, i);
        lua_pushnumber(L, 2);
        if (lua_pcall(L, 2, LUA_MULTRET, top + 1) != 0) std::abort();
        sum += static_cast<int>(lua_tonumber(L, top + 2));
        lua_settop(L, top);
    }
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kCalls;
}

// The median of rounds that time both sides in turn (see Median.h).
void BM_DelegateBridgeTwoNumbers_Ratio(benchmark::State& state) {
    std::vector<double> bridgeRounds, rawRounds;
    long allocs = 0;
    for (auto _ : state) {
        long before = testsupport::allocations.load();
        bridgeRounds.push_back(TimeBridge());
        allocs = testsupport::allocations.load() - before;
        rawRounds.push_back(TimeRaw());
    }
    ReportMedians(state, "bridge_ns", bridgeRounds, "raw_ns", rawRounds);
    state.counters["allocs_per_call"] = static_cast<double>(allocs) / kCalls;
}

// Making a delegate again from the same function (the weak record finds the bridge).
void BM_CreateDelegateAgain(benchmark::State& state) {
    auto fn = TheFixture().state.GetFunction("Compare");
    for (auto _ : state) benchmark::DoNotOptimize(Takrel::DelegateFactory::CreateDelegate<Comparison>(fn));
}

} // namespace

BENCHMARK(BM_DelegateBridgeTwoNumbers_Ratio)->Iterations(20);
BENCHMARK(BM_CreateDelegateAgain);
