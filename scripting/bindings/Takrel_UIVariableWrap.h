#pragma once
// Lua class "UIVariable".
namespace ZLua {
class LuaState;
}

class Takrel_UIVariableWrap {
public:
    static void Register(ZLua::LuaState& state);
};
