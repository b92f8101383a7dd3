#pragma once
// Lua class "UIVariableTable".
namespace ZLua {
class LuaState;
}

class Takrel_UIVariableTableWrap {
public:
    static void Register(ZLua::LuaState& state);
};
