#pragma once
// Lua class "MD5 (static table)".
namespace ZLua {
class LuaState;
}

class MD5Wrap {
public:
    static void Register(ZLua::LuaState& state);
};
