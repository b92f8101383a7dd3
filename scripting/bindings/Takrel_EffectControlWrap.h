/*
 * Repeats the class declaration in the source file; change both together.
 */
#pragma once
// Lua class "EffectControl".
namespace ZLua {
class LuaState;
}

class Takrel_EffectControlWrap {
public:
    static void Register(ZLua::LuaState& state);
};
