#pragma once
// Lua class "LuaTracertTool (static table)".
namespace ZLua {
class LuaState;
}

class LuaTracertToolWrap {
public:
    static void Register(ZLua::LuaState& state);
};
