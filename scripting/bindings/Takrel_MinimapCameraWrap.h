/*
 * Declares the entry point for adding MinimapCamera to a Lua state.
 */
#pragma once
// Lua class "MinimapCamera".
namespace ZLua {
class LuaState;
}

class Takrel_MinimapCameraWrap {
public:
    static void Register(ZLua::LuaState& state);
};
