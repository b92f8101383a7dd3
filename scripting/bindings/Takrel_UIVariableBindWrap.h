#pragma once
// Lua class "Takrel.UIVariableBind".
namespace ZLua {
class LuaState;
}

class Takrel_UIVariableBindWrap {
public:
    static void Register(ZLua::LuaState& state);
};
