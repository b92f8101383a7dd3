#pragma once
// Lua class "UIAttachName".
namespace ZLua {
class LuaState;
}

class UIAttachNameWrap {
public:
    static void Register(ZLua::LuaState& state);
};
