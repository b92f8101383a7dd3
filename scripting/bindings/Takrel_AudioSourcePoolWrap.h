/*
 * Declares the registration entry point that the matching source file defines.
 */
#pragma once
// Lua class "AudioSourcePool".
namespace ZLua {
class LuaState;
}

class Takrel_AudioSourcePoolWrap {
public:
    static void Register(ZLua::LuaState& state);
};
