#pragma once
// Lua class "Game.LoadRawImage".
namespace ZLua {
class LuaState;
}

class Game_LoadRawImageWrap {
public:
    static void Register(ZLua::LuaState& state);
};
