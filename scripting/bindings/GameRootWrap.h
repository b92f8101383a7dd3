#pragma once
// Lua class "GameRoot" (global module): the root component's script-facing members.
namespace ZLua {
class LuaState;
}

class GameRootWrap {
public:
    static void Register(ZLua::LuaState& state);
};
