#pragma once
// Lua class "StringUtil".
namespace ZLua {
class LuaState;
}

class StringUtilWrap {
public:
    static void Register(ZLua::LuaState& state);
};
