#pragma once
// Coroutine support: Lua coroutines that wait on the engine's clock, run by a host component.
// Register installs, in the Lua state, with `host` as the coroutine host:
//   StartCoroutine(fn, ...) -> co   runs fn as a coroutine; its first step runs inside the call
//   StopCoroutine(co)               stops it before its next step
//   WaitForSeconds(s)               inside a coroutine: resume after s seconds of game time
//   WaitForEndOfFrame()             inside a coroutine: resume at this frame's end
//   Yield()                         inside a coroutine: resume next frame
// A Lua error in a coroutine is logged with its traceback and ends that coroutine. Coroutines
// end when the host is destroyed or the state is disposed.
#include "platform/engine/core/ScriptBehaviour.h"

namespace ZLua {

class LuaState;

class LuaCoroutine {
public:
    static void Register(LuaState& state, Zemble::ScriptBehaviour* host);
};

} // namespace ZLua
