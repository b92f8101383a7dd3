/*
 * Declares the entry point for adding the OverrideOrderGroupMgr holder to Lua.
 */
#pragma once
// Lua class "Takrel.Singleton_OverrideOrderGroupMgr".
namespace ZLua {
class LuaState;
}

class Takrel_Singleton_OverrideOrderGroupMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
