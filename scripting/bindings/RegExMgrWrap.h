#pragma once
// Lua class "RegExMgr".
namespace ZLua {
class LuaState;
}

class RegExMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
