/*
 * Declares the registration entry point that the matching source file defines.
 */
#pragma once
// Lua class "EventTriggerListener".
namespace ZLua {
class LuaState;
}

class Takrel_EventTriggerListenerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
