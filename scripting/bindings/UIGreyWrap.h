#pragma once
// Lua class "UIGrey".
namespace ZLua {
class LuaState;
}

class UIGreyWrap {
public:
    static void Register(ZLua::LuaState& state);
};
