// The Lua binding layer's cost against hand-written Lua C API code doing the same work, timed in
// the same run. Aims: a DSL getter bridge and a 3-number static bridge under 2x a raw
// lua_CFunction ("ratio" counters), and no heap allocation for scalar arguments and results
// ("allocs_per_call"); pushing a cached object; a host-to-Lua protected call through a function
// reference against a raw lua_pcall.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/lua/Bind.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"

// Counts C++ heap allocations (Lua's own allocator is not counted).
#include "support/CountingNew.inc"
#include "Median.h"

namespace {

// Registers one C++ type in Lua with bridged and hand-written versions of the same two methods,
// then calls both versions from identical Lua loops, so the loop overhead is present on either
// side. One fixture, built on first use and shared by all the benchmarks, holds the Lua state, the
// bound object and the loop functions. TimeLoop turns one loop into nanoseconds per call, and
// Ratio collects such rounds for both versions and hands them to ReportMedians. The push and
// protected-call benchmarks skip the Lua loops and drive the same state from C++.
struct Point {
    int value = 42;
    int GetValue() const { return value; }
    static double Sum3(double a, double b, double c) { return a + b + c; }
};

// The hand-written equivalents.
int RawGetValue(lua_State* L) {
    // luaL_error leaves by raising a Lua error, so the dereference below is reached only with a
    // non-null box.
    auto* box = ZLua::LuaStack::ToBox(L, 1);
    if (!box) return luaL_error(L, "Point expected");
    auto* p = static_cast<Point*>(box->pointer);
    lua_pushnumber(L, p->value);
    return 1;
}
int RawSum3(lua_State* L) {
    // luaL_checknumber raises a Lua error for an argument that is not a number, so the raw version
    // pays for argument checking too.
    lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2) + luaL_checknumber(L, 3));
    return 1;
}

struct Fixture {
    ZLua::LuaState state;
    std::shared_ptr<Point> point = std::make_shared<Point>();
    Fixture() {
        state.Start();
        state.BeginModule(nullptr);
        ZLua::ClassBuilder<Point>(state, "Bench.Point")
            .Method<&Point::GetValue>("GetValue")
            .Method<&Point::Sum3>("Sum3")
            .RawFunction("RawGetValue", RawGetValue)
            .RawFunction("RawSum3", RawSum3)
            .End();
        state.EndModule();
        lua_State* L = state.L();
        ZLua::HostObjects::Push(L, point);
        lua_setglobal(L, "p");
        // The object or function is copied into a local before each loop, so the global lookup
        // happens once per loop. The getter loops still look the method up by name in each
        // iteration, on both sides alike.
        state.DoString(R"(
            function Getter(n) local p = p for i = 1, n do local v = p:GetValue() end end
            function RawGetter(n) local p = p for i = 1, n do local v = p:RawGetValue() end end
            function Static(n) local f = Point.Sum3 for i = 1, n do local v = f(i, 2, 3) end end
            function RawStatic(n) local f = Point.RawSum3 for i = 1, n do local v = f(i, 2, 3) end end
            function Add(a, b) return a + b end
        )");
    }
    // The function and its argument are consumed and no results are kept, so the stack ends at the
    // height it had. lua_call is unprotected: an error raised in the loop is not caught here.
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
void Ratio(benchmark::State& state, const char* bridge, const char* raw) {
    std::vector<double> bridgeRounds, rawRounds;
    long allocs = 0;
    for (auto _ : state) {
        // The push_back may grow its vector inside this window. One such allocation adds 1 /
        // 100000 = 0.00001 to the per-call figure.
        long before = testsupport::allocations.load();
        bridgeRounds.push_back(TimeLoop(bridge));
        // Assigned rather than summed, so the counter describes the last round only. What the
        // fixture allocates when the first round builds it is overwritten by later rounds.
        allocs = testsupport::allocations.load() - before;
        rawRounds.push_back(TimeLoop(raw));
    }
    ReportMedians(state, "bridge_ns", bridgeRounds, "raw_ns", rawRounds);
    state.counters["allocs_per_call"] = static_cast<double>(allocs) / kCalls;
}

void BM_GetterBridge_Ratio(benchmark::State& state) { Ratio(state, "Getter", "RawGetter"); }
void BM_StaticSum3Bridge_Ratio(benchmark::State& state) { Ratio(state, "Static", "RawStatic"); }

void BM_PushCachedObject(benchmark::State& state) {
    lua_State* L = TheFixture().state.L();
    auto point = TheFixture().point;
    for (auto _ : state) {
        // The fixture has already pushed this object and the global p keeps it reachable. The pop
        // after each push keeps the stack from growing.
        ZLua::HostObjects::Push(L, point);
        lua_pop(L, 1);
    }
}

void BM_FunctionRefInvoke(benchmark::State& state) {
    auto add = TheFixture().state.GetFunction("Add");
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(add->Invoke<int>(i++, 2));
}

void BM_RawPCall(benchmark::State& state) {
    lua_State* L = TheFixture().state.L();
    lua_getglobal(L, "Add");
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    // luaL_ref pops the function it stores, which leaves the debug table on the stack for the
    // lua_pop below.
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    int tb = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    int i = 0;
    for (auto _ : state) {
        // The handler is pushed first, so it sits at top + 1. With top = 0 the handler is at 1,
        // the function at 2 and the arguments at 3 and 4; the call replaces the last three with
        // the result at 2, which is top + 2. Setting the top back drops the handler and the result
        // or error message.
        int top = lua_gettop(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, tb);
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushnumber(L, i++);
        lua_pushnumber(L, 2);
        if (lua_pcall(L, 2, LUA_MULTRET, top + 1) != 0) state.SkipWithError("pcall failed");
        benchmark::DoNotOptimize(static_cast<int>(lua_tonumber(L, top + 2)));
        lua_settop(L, top);
    }
    // The state outlives this benchmark, so the registry slots are given back.
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    luaL_unref(L, LUA_REGISTRYINDEX, tb);
}

} // namespace

BENCHMARK(BM_GetterBridge_Ratio)->Iterations(20);
BENCHMARK(BM_StaticSum3Bridge_Ratio)->Iterations(20);
BENCHMARK(BM_PushCachedObject);
BENCHMARK(BM_FunctionRefInvoke);
BENCHMARK(BM_RawPCall);
