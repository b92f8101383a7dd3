/*
 * Declares the entry point for adding the MaterialMgr holder to Lua.
 */
#pragma once
// Lua class "Takrel.Singleton_MaterialMgr".
namespace ZLua {
class LuaState;
}

class Takrel_Singleton_MaterialMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
