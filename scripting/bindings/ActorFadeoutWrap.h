#pragma once
// Lua class "ActorFadeout".
namespace ZLua {
class LuaState;
}

class ActorFadeoutWrap {
public:
    static void Register(ZLua::LuaState& state);
};
