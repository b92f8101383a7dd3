#include "platform/lua/Bind.h"
#include "render/environment/scene/OcclusionObject.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "OcclusionObject.OcclusionItme".
class OcclusionObject_OcclusionItmeWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(OcclusionObject_OcclusionItmeWrap);

namespace {

using Item = Vesk::Rendering::OcclusionObject::OcclusionItme;

// Scripts call it with whatever they have at hand; every call is a fresh empty item.
int NewItem(lua_State* L) {
    ZLua::StackTraits<Item>::Push(L, Item());
    return 1;
}

} // namespace

void OcclusionObject_OcclusionItmeWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // A value record: the setters change the copy the Lua value holds, never the component's list.
    ClassBuilder<Item, void>(state, "OcclusionObject.OcclusionItme", "OcclusionItme")
        .Function<&NewItem>("New")
        .Field<&Item::renderer>("renderer")
        .Field<&Item::occlusionMaterial>("occlusionMaterial")
        .End();
}
