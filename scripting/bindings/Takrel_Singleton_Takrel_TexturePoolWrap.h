#pragma once
// Lua class "Singleton_Takrel_TexturePool (module Takrel)".
namespace ZLua {
class LuaState;
}

class Takrel_Singleton_Takrel_TexturePoolWrap {
public:
    static void Register(ZLua::LuaState& state);
};
