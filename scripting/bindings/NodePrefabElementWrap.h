/*
 * Declares the call that registers NodePrefabElement with a Lua state.
 */
#pragma once
// Lua class "NodePrefabElement".
namespace ZLua {
class LuaState;
}

class NodePrefabElementWrap {
public:
    static void Register(ZLua::LuaState& state);
};
