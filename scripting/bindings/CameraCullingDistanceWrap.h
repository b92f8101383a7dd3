/*
 * Declares the Lua registration entry point, with LuaState only forward declared.
 */
#pragma once
// Lua class "CameraCullingDistance".
namespace ZLua {
class LuaState;
}

class CameraCullingDistanceWrap {
public:
    static void Register(ZLua::LuaState& state);
};
