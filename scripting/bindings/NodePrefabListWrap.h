#pragma once
// Lua class "NodePrefabList".
namespace ZLua {
class LuaState;
}

class NodePrefabListWrap {
public:
    static void Register(ZLua::LuaState& state);
};
