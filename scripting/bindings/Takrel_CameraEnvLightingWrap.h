/*
 * Repeats the class declaration in the source file; change both together.
 */
#pragma once
// Lua class "Takrel.CameraEnvLighting".
namespace ZLua {
class LuaState;
}

class Takrel_CameraEnvLightingWrap {
public:
    static void Register(ZLua::LuaState& state);
};
