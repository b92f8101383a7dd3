#include "scripting/bindings/AttachObjectWrap.h"

#include "actors/components/AttachObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(AttachObjectWrap);

void AttachObjectWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using A = Takrel::AttachObject;
    ClassBuilder<A, Zemble::ScriptBehaviour>(state, "AttachObject")
        .Method<&A::SetStopRotate>("SetStopRotate")
        .Method<&A::SetAttached>("SetAttached")
        .Method<&A::CleanAttached>("CleanAttached")
        .Method<&A::SetTransform>("SetTransform")
        .End();
}
