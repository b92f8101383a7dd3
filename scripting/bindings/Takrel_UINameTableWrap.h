#pragma once
// Lua class "UINameTable".
namespace ZLua {
class LuaState;
}

class Takrel_UINameTableWrap {
public:
    static void Register(ZLua::LuaState& state);
};
