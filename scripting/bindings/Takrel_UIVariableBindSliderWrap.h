#pragma once
// Lua class "UIVariableBindSlider".
namespace ZLua {
class LuaState;
}

class Takrel_UIVariableBindSliderWrap {
public:
    static void Register(ZLua::LuaState& state);
};
