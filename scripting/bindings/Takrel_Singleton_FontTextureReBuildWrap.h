/*
 * Declares the entry point for adding the FontTextureReBuild holder to Lua.
 */
#pragma once
// Lua class "Takrel.Singleton_FontTextureReBuild".
namespace ZLua {
class LuaState;
}

class Takrel_Singleton_FontTextureReBuildWrap {
public:
    static void Register(ZLua::LuaState& state);
};
