#pragma once
// Lua class "DropdownEx".
namespace ZLua {
class LuaState;
}

class DropdownExWrap {
public:
    static void Register(ZLua::LuaState& state);
};
