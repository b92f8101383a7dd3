#pragma once
// Lua class "UIEffect".
namespace ZLua {
class LuaState;
}

class UIEffectWrap {
public:
    static void Register(ZLua::LuaState& state);
};
