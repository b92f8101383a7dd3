/*
 * Declares the entry point for adding RichTextGroup2 to a Lua state.
 */
#pragma once
// Lua class "RichTextGroup2".
namespace ZLua {
class LuaState;
}

class Takrel_RichTextGroup2Wrap {
public:
    static void Register(ZLua::LuaState& state);
};
