#pragma once
// Lua class "LuaConsole (static table)".
namespace ZLua {
class LuaState;
}

class LuaConsoleWrap {
public:
    static void Register(ZLua::LuaState& state);
};
