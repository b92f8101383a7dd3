#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIJoystick.h"

// Lua enum "UIJoystick.JoystickMode".
class UIJoystick_JoystickModeWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIJoystick_JoystickModeWrap);

void UIJoystick_JoystickModeWrap::Register(ZLua::LuaState& state) {
    using E = JoystickMode;
    ZLua::EnumBuilder<E>(state, "UIJoystick.JoystickMode", "JoystickMode")
        .Value("Fixed", E::Fixed)
        .Value("Dynamic", E::Dynamic)
        .Value("LocalDynamic", E::LocalDynamic)
        .End();
}
