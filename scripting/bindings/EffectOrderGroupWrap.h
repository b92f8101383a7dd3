#pragma once
// Lua static library "EffectOrderGroup".
namespace ZLua {
class LuaState;
}

class EffectOrderGroupWrap {
public:
    static void Register(ZLua::LuaState& state);
};
