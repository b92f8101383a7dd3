#pragma once
// Lua static library "AudioPlayer" (global module): playback by address in the library.
namespace ZLua {
class LuaState;
}

class Takrel_AudioPlayerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
