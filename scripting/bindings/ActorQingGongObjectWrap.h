/*
 * Declares the Lua registration entry point, with LuaState only forward declared.
 */
#pragma once
// Lua class "ActorQingGongObject".
namespace ZLua {
class LuaState;
}

class ActorQingGongObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};
