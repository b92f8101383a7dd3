/*
 * Declares the Lua registration entry point, with LuaState only forward declared.
 */
#pragma once
// Lua class "ApplicationBrightness".
namespace ZLua {
class LuaState;
}

class ApplicationBrightnessWrap {
public:
    static void Register(ZLua::LuaState& state);
};
