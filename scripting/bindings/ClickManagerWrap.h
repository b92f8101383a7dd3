#pragma once
// Lua class "ClickManager".
namespace ZLua {
class LuaState;
}

class ClickManagerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
