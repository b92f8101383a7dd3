#pragma once
// Lua class "UI3DShadow".
namespace ZLua {
class LuaState;
}

class UI3DShadowWrap {
public:
    static void Register(ZLua::LuaState& state);
};
