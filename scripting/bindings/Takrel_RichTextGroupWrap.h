/*
 * Declares the entry point for adding RichTextGroup to a Lua state.
 */
#pragma once
// Lua class "RichTextGroup".
namespace ZLua {
class LuaState;
}

class Takrel_RichTextGroupWrap {
public:
    static void Register(ZLua::LuaState& state);
};
