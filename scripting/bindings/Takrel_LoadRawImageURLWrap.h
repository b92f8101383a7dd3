/*
 * Declares the entry point for adding LoadRawImageURL to a Lua state.
 */
#pragma once
// Lua class "Takrel.LoadRawImageURL".
namespace ZLua {
class LuaState;
}

class Takrel_LoadRawImageURLWrap {
public:
    static void Register(ZLua::LuaState& state);
};
