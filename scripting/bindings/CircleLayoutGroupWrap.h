/*
 * Declares the registration entry for CircleLayoutGroup, needing LuaState only by reference.
 */
#pragma once
// Lua class "CircleLayoutGroup".
namespace ZLua {
class LuaState;
}

class CircleLayoutGroupWrap {
public:
    static void Register(ZLua::LuaState& state);
};
