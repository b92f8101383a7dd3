/*
 * Exposes Takrel::AttachObject to Lua, so that scripts can attach the object, clear the
 * attachment, set its transform and stop its rotation. Just methods are bound: scripts drive the
 * component but read no fields or properties of its own.
 */
#include "actors/components/AttachObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "AttachObject".
class AttachObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};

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
