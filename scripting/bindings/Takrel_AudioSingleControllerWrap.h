/*
 * Declares the registration entry point; LuaState is only forward-declared, keeping Lua headers
 * out.
 */
#pragma once
// Lua class "AudioSingleController".
namespace ZLua {
class LuaState;
}

class Takrel_AudioSingleControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
