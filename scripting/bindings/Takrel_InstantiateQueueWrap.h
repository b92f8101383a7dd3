/*
 * Declares the entry point for adding InstantiateQueue to a Lua state.
 */
#pragma once
// Lua class "InstantiateQueue".
namespace ZLua {
class LuaState;
}

class Takrel_InstantiateQueueWrap {
public:
    static void Register(ZLua::LuaState& state);
};
