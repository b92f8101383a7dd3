#pragma once
// Lua class "MaterialMgr".
namespace ZLua {
class LuaState;
}

class MaterialMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
