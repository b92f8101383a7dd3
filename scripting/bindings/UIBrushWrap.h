#pragma once
// Lua class "UIBrush".
namespace ZLua {
class LuaState;
}

class UIBrushWrap {
public:
    static void Register(ZLua::LuaState& state);
};
