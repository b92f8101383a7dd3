#pragma once
// Lua class "UIGrayscale".
namespace ZLua {
class LuaState;
}

class Takrel_UIGrayscaleWrap {
public:
    static void Register(ZLua::LuaState& state);
};
