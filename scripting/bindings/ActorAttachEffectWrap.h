/*
 * Declares the Lua registration entry point, with LuaState only forward declared.
 */
#pragma once
// Lua class "ActorAttachEffect".
namespace ZLua {
class LuaState;
}

class ActorAttachEffectWrap {
public:
    static void Register(ZLua::LuaState& state);
};
