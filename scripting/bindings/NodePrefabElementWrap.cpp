/*
 * Binds NodePrefabElement to Lua. Scripts can build one empty or from a GameObject, and can reach
 * its prefab field directly, without accessor functions in between.
 */
#include "platform/lua/Bind.h"
#include "scene/NodePrefabElement.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "NodePrefabElement".
class NodePrefabElementWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(NodePrefabElementWrap);

void NodePrefabElementWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using N = NodePrefabElement;
    ClassBuilder<N>(state, "NodePrefabElement")
        .Constructors<Ctor<>, Ctor<Zemble::GameObject*>>()
        .Field<&N::prefab>("prefab")
        .End();
}
