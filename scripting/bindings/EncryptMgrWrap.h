#pragma once
// Lua class "EncryptMgr" (global module): the asset scrambler's static members.
namespace ZLua {
class LuaState;
}

class EncryptMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
