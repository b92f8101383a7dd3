#pragma once
// Lua enum "RoleType".
namespace ZLua {
class LuaState;
}

class RoleTypeWrap {
public:
    static void Register(ZLua::LuaState& state);
};
