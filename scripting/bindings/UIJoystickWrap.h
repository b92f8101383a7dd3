#pragma once
// Lua class "UIJoystick".
namespace ZLua {
class LuaState;
}

class UIJoystickWrap {
public:
    static void Register(ZLua::LuaState& state);
};
