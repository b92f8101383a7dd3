/*
 * Looks up the main Lua state anew on each call, so the registered callbacks hold no pointer to a
 * state that may since have closed.
 */
#include "framework/core/diagnostics/LuaHeapSource.h"

#include "platform/engine/input/Profiler.h"
#include "platform/lua/LuaState.h"

namespace Takrel {

long long LuaHeapSource::UsedBytes() {
    ZLua::LuaState* state = ZLua::LuaState::Main();
    if (!state || state->IsDisposed()) return 0;
    // Lua reports whole kilobytes and the remaining bytes separately: 3 and 512 make 3584.
    // Widening before the multiplication avoids int overflow.
    return static_cast<long long>(state->GC(LUA_GCCOUNT)) * 1024 + state->GC(LUA_GCCOUNTB);
}

void LuaHeapSource::Collect() {
    ZLua::LuaState* state = ZLua::LuaState::Main();
    if (state && !state->IsDisposed()) state->Collect();
}

void LuaHeapSource::Install() {
    Zemble::Profiler::SetScriptHeapSource({[] { return static_cast<int64_t>(UsedBytes()); }, [] { Collect(); }});
}

} // namespace Takrel
