// The character movement binding against hand-written Lua C API code doing the same work, timed
// in the same run:
// - `MoveableObject:SetPosition(x, y, z)` from Lua against a raw C function in the same class
//   table reading the object and three numbers and calling the same host member (aim: within 2x);
// - the per-frame move callback of 100 characters into one Lua function (the host callback the
//   binding makes of it, three numbers) against a raw lua_pcall of that function (aim: within 2x);
// - the state callback of 100 characters, an enum each: Lua bytes allocated per frame, with the
//   collector stopped (interned enum values; aim: 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "actors/movement/MoveableObject.h"
#include "actors/movement/QingGongState.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/ObjectBox.h"
#include "scripting/bindings/MoveableObjectWrap.h"
#include "scripting/bindings/QingGongStateWrap.h"
#include "scripting/registry/DelegateFactory.h"
#include "scripting/registry/LuaBinder.h"
#include "Median.h"

// Naming the binding classes keeps their self-registration in the program.
extern const void* const kActorBindingsKept[];
const void* const kActorBindingsKept[] = {
    reinterpret_cast<const void*>(&MoveableObjectWrap::Register),
    reinterpret_cast<const void*>(&QingGongStateWrap::Register),
};

namespace {

using Takrel::MoveableObject;
using Takrel::QingGongState;

constexpr int kCharacters = 100;
constexpr int kFrames = 1000;

// The hand-written setter: the same object, three numbers, the same host member.
int RawSetPosition(lua_State* L) {
    auto* box = ZLua::LuaStack::ToBox(L, 1);
    if (!box || !box->pointer) return luaL_error(L, "MoveableObject expected");
    auto* self = static_cast<MoveableObject*>(box->pointer);
    self->SetPosition(static_cast<float>(luaL_checknumber(L, 2)), static_cast<float>(luaL_checknumber(L, 3)),
                      static_cast<float>(luaL_checknumber(L, 4)));
    return 0;
}

struct Fixture {
    Zemble::FrameStepper frames;
    std::unique_ptr<ZLua::LuaState> lua = std::make_unique<ZLua::LuaState>();
    std::vector<MoveableObject*> characters;
    MoveableObject::PositionCallback move;
    MoveableObject::StateCallback stateChanged;
    int moveRef = LUA_NOREF;
    int tracebackRef = LUA_NOREF;

    Fixture() {
        Zemble::Debug::SetConsoleEnabled(false);
        lua->Start();
        Takrel::LuaBinder::Bind(*lua);
        Takrel::DelegateFactory::Init();
        lua_State* L = lua->L();
        // Flat ground under everyone, as in the game.
        auto* ground = Zemble::GameObject::Create("Ground");
        ground->SetLayer(8);
        ground->transform()->SetPosition(Zemble::Vector3(0, -0.5f, 0));
        ground->AddComponent<Zemble::BoxCollider>()->SetSize(Zemble::Vector3(1000, 1, 1000));
        for (int i = 0; i < kCharacters; ++i) {
            auto* go = Zemble::GameObject::Create("Hero");
            go->transform()->SetPosition(Zemble::Vector3(static_cast<float>(i), 0, 0));
            characters.push_back(go->AddComponent<MoveableObject>());
        }
        frames.Step();
        ZLua::StackTraits<MoveableObject*>::Push(L, characters[0]);
        lua_setglobal(L, "hero");
        // The raw function sits in the class table, so both sides look their member up alike.
        lua_getglobal(L, "MoveableObject");
        if (!lua_istable(L, -1)) std::abort();
        lua_pushstring(L, "RawSetPosition");
        lua_pushcfunction(L, &RawSetPosition);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        lua->DoString(R"(
            function Setter(n) local h = hero for i = 1, n do h:SetPosition(i, 0, 2) end end
            function RawSetter(n) local h = hero for i = 1, n do h:RawSetPosition(i, 0, 2) end end
            sum = 0
            function OnMove(x, y, z) sum = sum + x end
            last, grounded = nil, 0
            function OnState(s) last = s if s == QingGongState.OnGround then grounded = grounded + 1 end end
        )");
        // The host callbacks exactly as SetMoveUpdateCallback and SetStateChangeCallBack receive them.
        lua_getglobal(L, "OnMove");
        move = ZLua::StackTraits<MoveableObject::PositionCallback>::Check(L, -1);
        lua_pop(L, 1);
        lua_getglobal(L, "OnState");
        stateChanged = ZLua::StackTraits<MoveableObject::StateCallback>::Check(L, -1);
        lua_pop(L, 1);
        lua_getglobal(L, "OnMove");
        moveRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_getglobal(L, "debug");
        lua_getfield(L, -1, "traceback");
        tracebackRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pop(L, 1);
        lua_getglobal(L, "RawSetter");
        lua_pushinteger(L, 1);
        lua_call(L, 1, 0);
        if (characters[0]->transform()->position().x != 1.0f) std::abort();
    }
    double Loop(const char* name, int n) {
        lua_getglobal(lua->L(), name);
        lua_pushinteger(lua->L(), n);
        auto start = std::chrono::steady_clock::now();
        lua_call(lua->L(), 1, 0);
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / n;
    }
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

double Nanos(std::chrono::steady_clock::time_point start, int calls) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
}

void BM_MoveableSetPosition_Ratio(benchmark::State& state) {
    Fixture& f = TheFixture();
    constexpr int kCalls = 100000;
    std::vector<double> bridgeRounds, rawRounds;
    for (auto _ : state) {
        bridgeRounds.push_back(f.Loop("Setter", kCalls));
        rawRounds.push_back(f.Loop("RawSetter", kCalls));
    }
    ReportMedians(state, "bridge_ns", bridgeRounds, "raw_ns", rawRounds);
}

// Per call: 100 characters a frame, each handing its new position to the one Lua function.
void BM_MoveCallback100_Ratio(benchmark::State& state) {
    Fixture& f = TheFixture();
    lua_State* L = f.lua->L();
    std::vector<double> bridgeRounds, rawRounds;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int i = 0; i < kCharacters; ++i) f.move(static_cast<float>(i), 0.0f, static_cast<float>(frame));
        }
        bridgeRounds.push_back(Nanos(start, kFrames * kCharacters));
        start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int i = 0; i < kCharacters; ++i) {
                const int top = lua_gettop(L);
                lua_rawgeti(L, LUA_REGISTRYINDEX, f.tracebackRef);
                lua_rawgeti(L, LUA_REGISTRYINDEX, f.moveRef);
                lua_pushnumber(L, static_cast<float>(i));
                lua_pushnumber(L, 0.0f);
                lua_pushnumber(L, static_cast<float>(frame));
                if (lua_pcall(L, 3, 0, top + 1) != 0) std::abort();
                lua_settop(L, top);
            }
        }
        rawRounds.push_back(Nanos(start, kFrames * kCharacters));
    }
    ReportMedians(state, "bridge_ns", bridgeRounds, "raw_ns", rawRounds);
}

// Lua bytes allocated per frame by 100 state callbacks, the collector stopped so nothing is
// freed in between.
void BM_StateCallbackEnumPush(benchmark::State& state) {
    Fixture& f = TheFixture();
    lua_State* L = f.lua->L();
    const QingGongState states[] = {QingGongState::Up, QingGongState::Down, QingGongState::ReadyToGround, QingGongState::OnGround};
    // Warm: the Lua side's traces are compiled before the count starts.
    for (int i = 0; i < 100 * kCharacters; ++i) f.stateChanged(states[i % 4]);
    double bytes = 0;
    long frames = 0;
    lua_gc(L, LUA_GCSTOP, 0);
    for (auto _ : state) {
        const long before = lua_gc(L, LUA_GCCOUNT, 0) * 1024L + lua_gc(L, LUA_GCCOUNTB, 0);
        for (int i = 0; i < kCharacters; ++i) f.stateChanged(states[i % 4]);
        const long after = lua_gc(L, LUA_GCCOUNT, 0) * 1024L + lua_gc(L, LUA_GCCOUNTB, 0);
        bytes += static_cast<double>(after - before);
        ++frames;
    }
    lua_gc(L, LUA_GCRESTART, 0);
    lua_getglobal(L, "grounded");
    const double grounded = lua_tonumber(L, -1) - 25.0 * kCharacters;
    lua_pop(L, 1);
    state.counters["lua_bytes_per_frame"] = frames ? bytes / static_cast<double>(frames) : 0;
    // The interned value compares equal to the table's: a quarter of the calls count.
    state.counters["grounded"] = grounded;
}

} // namespace

BENCHMARK(BM_MoveableSetPosition_Ratio)->Iterations(10);
BENCHMARK(BM_MoveCallback100_Ratio)->Iterations(10);
BENCHMARK(BM_StateCallbackEnumPush)->Iterations(1000);
