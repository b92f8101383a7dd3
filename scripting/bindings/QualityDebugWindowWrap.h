/*
 * Declares the call that registers QualityDebugWindow with a Lua state.
 */
#pragma once
// Lua class "QualityDebugWindow".
namespace ZLua {
class LuaState;
}

class QualityDebugWindowWrap {
public:
    static void Register(ZLua::LuaState& state);
};
