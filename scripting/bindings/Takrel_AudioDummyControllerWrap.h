/*
 * Declares the registration entry for AudioDummyController, with LuaState only forward-declared.
 */
#pragma once
// Lua class "AudioDummyController".
namespace ZLua {
class LuaState;
}

class Takrel_AudioDummyControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
