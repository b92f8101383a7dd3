/*
 * Declares the entry point for adding QualityConfig to a Lua state.
 */
#pragma once
// Lua class "QualityConfig".
namespace ZLua {
class LuaState;
}

class Takrel_QualityConfigWrap {
public:
    static void Register(ZLua::LuaState& state);
};
