/*
 * Binds the NodePrefabList component to Lua on top of ScriptBehaviour. Scripts can create or
 * destroy its nodes through the two editor methods and reach nodeList as a plain field, with no
 * checks added here.
 */
#include "platform/lua/Bind.h"
#include "scene/NodePrefabList.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "NodePrefabList".
class NodePrefabListWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(NodePrefabListWrap);

void NodePrefabListWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using N = NodePrefabList;
    ClassBuilder<N, Zemble::ScriptBehaviour>(state, "NodePrefabList")
        .Method<&N::InstantiateAllNodeInEditor>("InstantiateAllNodeInEditor")
        .Method<&N::DestroyAllNodeInEditor>("DestroyAllNodeInEditor")
        .Field<&N::nodeList>("nodeList")
        .End();
}
