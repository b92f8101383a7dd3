#pragma once
// Lua class "MD52 (static table)".
namespace ZLua {
class LuaState;
}

class MD52Wrap {
public:
    static void Register(ZLua::LuaState& state);
};
