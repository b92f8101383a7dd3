#include <vector>

#include "platform/lua/Bind.h"
#include "scene/CameraCullingDistance.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "CameraCullingDistance".
class CameraCullingDistanceWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(CameraCullingDistanceWrap);

void CameraCullingDistanceWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = CameraCullingDistance;
    // A new array replaces the old one and reaches the scene at the next hand-over.
    ClassBuilder<C, Zemble::ScriptBehaviour>(state, "CameraCullingDistance")
        .Method<&C::UpdateDistances>("UpdateDistances")
        .Method<&C::SetDistance>("SetDistance")
        .Field<&C::cullDistances>("cullDistances")
        .End();
}
