/*
 * Declares the registration entry for ExpressionChange, naming LuaState by reference only.
 */
#pragma once
// Lua class "ExpressionChange".
namespace ZLua {
class LuaState;
}

class ExpressionChangeWrap {
public:
    static void Register(ZLua::LuaState& state);
};
