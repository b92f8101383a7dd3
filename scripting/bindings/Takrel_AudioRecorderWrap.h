#pragma once
// Lua static library "AudioRecorder" (global module): the library's plain recorder.
namespace ZLua {
class LuaState;
}

class Takrel_AudioRecorderWrap {
public:
    static void Register(ZLua::LuaState& state);
};
