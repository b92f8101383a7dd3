#pragma once
// Lua static table "ShaderProperty".
namespace ZLua {
class LuaState;
}

class ShaderPropertyWrap {
public:
    static void Register(ZLua::LuaState& state);
};
