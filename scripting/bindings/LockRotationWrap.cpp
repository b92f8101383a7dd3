#include "actors/components/LockRotation.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "LockRotation".
class LockRotationWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(LockRotationWrap);

void LockRotationWrap::Register(ZLua::LuaState& state) {
    using Takrel::LockRotation;
    ZLua::ClassBuilder<LockRotation, Zemble::ScriptBehaviour>(state, "LockRotation")
        .Method<&LockRotation::SetParentTransform>("SetParentTransform")
        .Method<&LockRotation::SetOffY>("SetOffY")
        .End();
}
