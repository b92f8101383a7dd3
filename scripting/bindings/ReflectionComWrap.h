#pragma once
// Lua class "ReflectionCom".
namespace ZLua {
class LuaState;
}

class ReflectionComWrap {
public:
    static void Register(ZLua::LuaState& state);
};
