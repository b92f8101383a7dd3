#pragma once
// Lua class "ShrinkButton".
namespace ZLua {
class LuaState;
}

class ShrinkButtonWrap {
public:
    static void Register(ZLua::LuaState& state);
};
