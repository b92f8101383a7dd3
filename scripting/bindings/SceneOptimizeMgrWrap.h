/*
 * Declares the registration entry for SceneOptimizeMgr, with LuaState only forward-declared.
 */
#pragma once
// Lua class "SceneOptimizeMgr".
namespace ZLua {
class LuaState;
}

class SceneOptimizeMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};
