#pragma once
// Lua class "PhysicsMgr".
namespace ZLua {
class LuaState;
}

class PhysicsMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
