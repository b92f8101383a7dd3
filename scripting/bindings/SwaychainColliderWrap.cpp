/*
 * Exposes DynamicBoneCollider to Lua, binding its shape fields directly and adapting Collide so
 * that the result comes back as a return value.
 */
#include "actors/components/DynamicBoneCollider.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "DynamicBoneCollider".
class SwaychainColliderWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(SwaychainColliderWrap);

namespace {

using Takrel::DynamicBoneCollider;

// The host moves the position in place; Lua gets the moved position back.
Zemble::Vector3 Collide(DynamicBoneCollider* self, Zemble::Vector3 position, float radius) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    // The host writes into this function's by-value parameter, so the moved position reaches the
    // script only through the return; a script that ignores the result sees no effect on its
    // position.
    self->Collide(position, radius);
    return position;
}

} // namespace

void SwaychainColliderWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using D = DynamicBoneCollider;
    ClassBuilder<D, Zemble::ScriptBehaviour>(state, "DynamicBoneCollider")
        .Method<&Collide>("Collide")
        .Field<&D::m_Center>("m_Center")
        .Field<&D::m_Radius>("m_Radius")
        .Field<&D::m_Height>("m_Height")
        .Field<&D::m_Direction>("m_Direction")
        .Field<&D::m_Bound>("m_Bound")
        .End();
}
