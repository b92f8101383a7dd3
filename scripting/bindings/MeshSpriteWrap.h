#pragma once
// Lua class "MeshSprite".
namespace ZLua {
class LuaState;
}

class MeshSpriteWrap {
public:
    static void Register(ZLua::LuaState& state);
};
