#include <vector>

#include "platform/lua/Bind.h"
#include "render/environment/scene/OcclusionObject.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "OcclusionObject".
class OcclusionObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(OcclusionObjectWrap);

namespace {

using Vesk::Rendering::OcclusionObject;

// The component's own list, so an item stored back into an element reaches the component; the
// handle lives as long as the component does. A list never filled in reads as unset, so
// scripts test it against nil.
ZLua::Inside<std::vector<OcclusionObject::OcclusionItme>> Items(OcclusionObject* o) {
    if (!o) ZLua::LuaStack::ThrowNullReference();
    if (o->items.empty()) return {};
    return {&o->items, o};
}

} // namespace

void OcclusionObjectWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<OcclusionObject, Zemble::ScriptBehaviour>(state, "OcclusionObject")
        .Property<&Items>("Items")
        .End();
}
