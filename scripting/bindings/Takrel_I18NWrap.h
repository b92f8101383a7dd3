#pragma once
// Lua static library "I18N".
namespace ZLua {
class LuaState;
}

class Takrel_I18NWrap {
public:
    static void Register(ZLua::LuaState& state);
};
