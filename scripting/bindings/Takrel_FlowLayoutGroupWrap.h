/*
 * Repeats the class declaration in the source file; change both together.
 */
#pragma once
// Lua class "FlowLayoutGroup".
namespace ZLua {
class LuaState;
}

class Takrel_FlowLayoutGroupWrap {
public:
    static void Register(ZLua::LuaState& state);
};
