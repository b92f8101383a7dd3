#include <optional>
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

// A list never filled in reads as unset, so scripts test it against nil.
std::optional<std::vector<OcclusionObject::OcclusionItme>> Items(OcclusionObject* o) {
    if (o->Items().empty()) return std::nullopt;
    return o->Items();
}

} // namespace

void OcclusionObjectWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<OcclusionObject, Zemble::ScriptBehaviour>(state, "OcclusionObject")
        .Property<&Items>("Items")
        .End();
}
