#pragma once
// Lua class "AudioItem".
namespace ZLua {
class LuaState;
}

class Takrel_AudioItemWrap {
public:
    static void Register(ZLua::LuaState& state);
};
