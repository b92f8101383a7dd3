/*
 * Declares the entry point for adding TakrelRenderer to a Lua state.
 */
#pragma once
// Lua class "TakrelRenderer".
namespace ZLua {
class LuaState;
}

class Takrel_TakrelRendererWrap {
public:
    static void Register(ZLua::LuaState& state);
};
