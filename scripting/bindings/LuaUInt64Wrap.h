#pragma once
// Lua class "LuaUInt64".
namespace ZLua {
class LuaState;
}

class LuaUInt64Wrap {
public:
    static void Register(ZLua::LuaState& state);
};
