#pragma once
// Lua class "Game.GameObjectAttach".
namespace ZLua {
class LuaState;
}

class Game_GameObjectAttachWrap {
public:
    static void Register(ZLua::LuaState& state);
};
