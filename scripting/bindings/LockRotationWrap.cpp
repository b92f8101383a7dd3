#include "scripting/bindings/LockRotationWrap.h"

#include "actors/components/LockRotation.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(LockRotationWrap);

void LockRotationWrap::Register(ZLua::LuaState& state) {
    using Takrel::LockRotation;
    ZLua::ClassBuilder<LockRotation, Zemble::ScriptBehaviour>(state, "LockRotation")
        .Method<&LockRotation::SetParentTransform>("SetParentTransform")
        .Method<&LockRotation::SetOffY>("SetOffY")
        .End();
}
