/*
 * Repeats the class declaration in the source file; change both together.
 */
#pragma once
// Lua class "Takrel.CircleImage".
namespace ZLua {
class LuaState;
}

class Takrel_CircleImageWrap {
public:
    static void Register(ZLua::LuaState& state);
};
