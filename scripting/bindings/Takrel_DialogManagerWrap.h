#pragma once
// Lua static library "DialogManager" (global module): native message and confirmation dialogs.
namespace ZLua {
class LuaState;
}

class Takrel_DialogManagerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
