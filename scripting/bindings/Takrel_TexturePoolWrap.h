#pragma once
// Lua class "TexturePool".
namespace ZLua {
class LuaState;
}

class Takrel_TexturePoolWrap {
public:
    static void Register(ZLua::LuaState& state);
};
