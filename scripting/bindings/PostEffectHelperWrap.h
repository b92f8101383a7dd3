/*
 * Declares the call that registers PostEffectHelper with a Lua state.
 */
#pragma once
// Lua class "PostEffectHelper".
namespace ZLua {
class LuaState;
}

class PostEffectHelperWrap {
public:
    static void Register(ZLua::LuaState& state);
};
