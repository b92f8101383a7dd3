/*
 * Declares the registration entry for FixButtonComponent, with LuaState left incomplete.
 */
#pragma once
// Lua class "FixButtonComponent".
namespace ZLua {
class LuaState;
}

class FixButtonComponentWrap {
public:
    static void Register(ZLua::LuaState& state);
};
