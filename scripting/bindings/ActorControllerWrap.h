#pragma once
// Lua class "ActorController".
namespace ZLua {
class LuaState;
}

class ActorControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
