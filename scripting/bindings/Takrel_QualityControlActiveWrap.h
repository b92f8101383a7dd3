/*
 * Declares the entry point for adding QualityControlActive to a Lua state.
 */
#pragma once
// Lua class "QualityControlActive".
namespace ZLua {
class LuaState;
}

class Takrel_QualityControlActiveWrap {
public:
    static void Register(ZLua::LuaState& state);
};
