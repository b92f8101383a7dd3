#pragma once
// Lua static library "AudioGVoice" (global module): voice messages through the voice service.
namespace ZLua {
class LuaState;
}

class Takrel_AudioGVoiceWrap {
public:
    static void Register(ZLua::LuaState& state);
};
