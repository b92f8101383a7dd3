/*
 * Declares the call that registers OverrideOrderGroupMgr with a Lua state.
 */
#pragma once
// Lua class "OverrideOrderGroupMgr".
namespace ZLua {
class LuaState;
}

class OverrideOrderGroupMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
