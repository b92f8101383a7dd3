/*
 * Declares the Lua registration entry point, with LuaState only forward declared.
 */
#pragma once
// Lua class "CameraResolutionLimit".
namespace ZLua {
class LuaState;
}

class CameraResolutionLimitWrap {
public:
    static void Register(ZLua::LuaState& state);
};
