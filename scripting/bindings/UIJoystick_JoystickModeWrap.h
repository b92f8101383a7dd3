#pragma once
// Lua enum "UIJoystick.JoystickMode".
namespace ZLua {
class LuaState;
}

class UIJoystick_JoystickModeWrap {
public:
    static void Register(ZLua::LuaState& state);
};
