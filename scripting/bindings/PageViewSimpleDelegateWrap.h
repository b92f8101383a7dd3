/*
 * Declares the call that registers PageViewSimpleDelegate with a Lua state.
 */
#pragma once
// Lua class "PageViewSimpleDelegate".
namespace ZLua {
class LuaState;
}

class PageViewSimpleDelegateWrap {
public:
    static void Register(ZLua::LuaState& state);
};
