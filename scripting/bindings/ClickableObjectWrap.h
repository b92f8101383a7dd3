#pragma once
// Lua class "ClickableObject".
namespace ZLua {
class LuaState;
}

class ClickableObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};
