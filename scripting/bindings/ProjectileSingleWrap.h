/*
 * Declares the call that registers ProjectileSingle with a Lua state.
 */
#pragma once
// Lua class "ProjectileSingle".
namespace ZLua {
class LuaState;
}

class ProjectileSingleWrap {
public:
    static void Register(ZLua::LuaState& state);
};
