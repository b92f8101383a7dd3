/*
 * Drives Lua coroutines from a host component's engine coroutine. StartBody runs the first step at
 * once and, if the function yielded, gives the host a Run coroutine that alternates between
 * waiting and calling Step. Step resumes the Lua side and translates what it yielded into the next
 * wait. Stopping only leaves a mark in a registry table, which Step reads before resuming.
 * Register must have set up the host and that table first.
 */
#include "platform/lua/LuaCoroutine.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/ScriptCallScope.h"
#include "platform/lua/Bridge.h"
#include "platform/lua/LuaDebug.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"

namespace ZLua {

namespace {
// The host per state, held by handle: a destroyed host reads as none.
std::unordered_map<const LuaState*, Zemble::Ref<Zemble::ScriptBehaviour>>& Hosts() {
    static std::unordered_map<const LuaState*, Zemble::Ref<Zemble::ScriptBehaviour>> hosts;
    return hosts;
}
char stoppedKey; // registry table: coroutine -> true once stopped

enum class Wait { NextFrame, Seconds, EndOfFrame };

// Asks whether the coroutine was stopped from Lua.
bool Stopped(lua_State* L, lua_State* co) {
    lua_pushlightuserdata(L, &stoppedKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    // A thread can only push itself onto its own stack, so it is pushed there and then moved to L
    // to serve as the lookup key.
    lua_pushthread(co);
    lua_xmove(co, L, 1);
    lua_rawget(L, -2);
    bool stopped = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    return stopped;
}

// One step of the Lua coroutine; false when it has ended. Sets the wait it asked for.
bool Step(const std::shared_ptr<LuaRef>& thread, int nargs, Wait& wait, double& seconds) {
    LuaState* state = thread->State();
    // A disposed state or dead reference ends the coroutine quietly, before any Lua call is made.
    if (!state || !thread->IsAlive()) return false;
    lua_State* L = state->L();
    thread->Push(L);
    lua_State* co = lua_tothread(L, -1);
    lua_pop(L, 1);
    if (!co || Stopped(L, co)) return false;
    int status;
    {
        Zemble::ScriptCallScope call;
        status = lua_resume(co, nargs);
    }
    // Zero means the function returned; its results are ignored.
    if (status == 0) return false;
    if (status != LUA_YIELD) {
        // Logged with the coroutine's own traceback.
        std::string message = lua_isstring(co, -1) ? lua_tostring(co, -1) : "error in coroutine";
        // Calls the state's traceback function with the coroutine and the message. Should that
        // call fail, the plain message is logged instead.
        lua_rawgeti(L, LUA_REGISTRYINDEX, state->TracebackRef());
        lua_pushthread(co);
        lua_xmove(co, L, 1);
        lua_pushstring(L, message.c_str());
        std::string trace = message;
        if (lua_pcall(L, 2, 1, 0) == 0 && lua_isstring(L, -1)) trace = lua_tostring(L, -1);
        lua_pop(L, 1);
        LuaDebug::LogError(trace);
        return false;
    }
    wait = Wait::NextFrame;
    // Tests the exact type, so yield(2) waits two seconds while yield("2") falls through to the
    // next frame, as does a yield with no values.
    if (lua_gettop(co) >= 1 && lua_type(co, 1) == LUA_TNUMBER) {
        wait = Wait::Seconds;
        seconds = lua_tonumber(co, 1);
    } else if (lua_gettop(co) >= 1 && lua_type(co, 1) == LUA_TSTRING && std::string(lua_tostring(co, 1)) == "endofframe") {
        wait = Wait::EndOfFrame;
    }
    // The stack must hold only the values for the next resume, so what was yielded is cleared.
    lua_settop(co, 0);
    return true;
}

// The reference is taken by value so that the coroutine frame owns its copy across suspensions.
// With firstStepDone set, the loop opens by honouring the wait passed in rather than stepping
// again.
Zemble::Coroutine Run(std::shared_ptr<LuaRef> thread, int nargs, bool firstStepDone, Wait wait, double seconds) {
    if (!firstStepDone && !Step(thread, nargs, wait, seconds)) co_return;
    for (;;) {
        switch (wait) {
        case Wait::Seconds: co_yield Zemble::WaitForSeconds(static_cast<float>(seconds)); break;
        case Wait::EndOfFrame: co_yield Zemble::WaitForEndOfFrame(); break;
        case Wait::NextFrame: co_yield nullptr; break;
        }
        if (!Step(thread, 0, wait, seconds)) co_return;
    }
}

int StartBody(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    auto found = Hosts().find(LuaState::Get(L));
    Zemble::ScriptBehaviour* host = found == Hosts().end() ? nullptr : found->second.get();
    if (!host) throw LuaException("no coroutine host is registered");
    // Counted before the new thread is pushed. For StartCoroutine(f, 1, 2) n is 3: three values
    // move across and the first resume gets n - 1 = 2 arguments.
    int n = lua_gettop(L);
    lua_State* co = lua_newthread(L);
    auto thread = std::make_shared<LuaRef>(L, -1);
    // Function and arguments move to the new coroutine; its first step runs now.
    for (int i = 1; i <= n; ++i) lua_pushvalue(L, i);
    lua_xmove(L, co, n);
    Wait wait = Wait::NextFrame;
    double seconds = 0;
    bool alive = Step(thread, n - 1, wait, seconds);
    // A function that finishes or fails in its first step never reaches the host.
    if (alive) host->StartCoroutine(Run(thread, 0, true, wait, seconds));
    return 1; // the coroutine
}

int StopBody(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTHREAD);
    lua_pushlightuserdata(L, &stoppedKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushvalue(L, 1);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    return 0;
}

// The waits are plain yields with a descriptor the host reads.
constexpr const char* kWaits = R"lua(
function WaitForSeconds(s) return coroutine.yield(s) end
function WaitForEndOfFrame() return coroutine.yield("endofframe") end
function Yield() return coroutine.yield() end
)lua";
} // namespace

void LuaCoroutine::Register(LuaState& state, Zemble::ScriptBehaviour* host) {
    lua_State* L = state.L();
    Hosts()[&state] = Zemble::Ref<Zemble::ScriptBehaviour>(host);
    lua_pushlightuserdata(L, &stoppedKey);
    lua_newtable(L);
    lua_newtable(L);
    // Weak keys let a stopped coroutine be collected although it is still marked here.
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    state.SetGlobal("StartCoroutine", &Guarded<StartBody>);
    state.SetGlobal("StopCoroutine", &Guarded<StopBody>);
    state.DoString(kWaits, "=LuaCoroutine");
}

} // namespace ZLua
