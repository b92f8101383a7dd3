#pragma once
// Lua class "UIGradient".
namespace ZLua {
class LuaState;
}

class Takrel_UIGradientWrap {
public:
    static void Register(ZLua::LuaState& state);
};
