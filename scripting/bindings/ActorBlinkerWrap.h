#pragma once
// Lua class "ActorBlinker".
namespace ZLua {
class LuaState;
}

class ActorBlinkerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
