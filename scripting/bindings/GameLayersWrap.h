#pragma once
// Lua class "GameLayers".
namespace ZLua {
class LuaState;
}

class GameLayersWrap {
public:
    static void Register(ZLua::LuaState& state);
};
