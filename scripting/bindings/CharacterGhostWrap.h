#pragma once
// Lua class "CharacterGhost".
namespace ZLua {
class LuaState;
}

class CharacterGhostWrap {
public:
    static void Register(ZLua::LuaState& state);
};
