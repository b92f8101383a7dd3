#pragma once
// Lua class "MoveableObject".
namespace ZLua {
class LuaState;
}

class MoveableObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};
