#pragma once
// Lua class "UIOverrideOrder".
namespace ZLua {
class LuaState;
}

class UIOverrideOrderWrap {
public:
    static void Register(ZLua::LuaState& state);
};
