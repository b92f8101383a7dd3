/*
 * Declares the entry point for adding SortingOrderOverrider to a Lua state.
 */
#pragma once
// Lua class "SortingOrderOverrider".
namespace ZLua {
class LuaState;
}

class Takrel_SortingOrderOverriderWrap {
public:
    static void Register(ZLua::LuaState& state);
};
