/*
 * Exposes the Swaychain component to Lua: set-up, weight, role and tuning values. InitSwaychain
 * reads the Lua stack itself because its trailing numbers are optional. Role values are converted
 * between RoleType and the integer the component stores. The remaining members bind straight to
 * the host's methods, fields and accessors.
 */
#include "actors/components/RoleType.h"
#include "actors/components/Swaychain.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Swaychain".
class SwaychainWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(SwaychainWrap);

namespace {

using Takrel::RoleType;
using Takrel::Swaychain;
using ZLua::LuaStack;

// InitSwaychain(self, role[, up to twelve numbers]): the omitted trailing numbers take these.
constexpr float kDefaults[12] = {60.0f, 0.28f, 0.1f, 0.9f, 0.6f, 0.1f, 0, 0, 0, 0, 0, 0};

// Slot 1 is the component, slot 2 the role and slots 3 to 14 the twelve numbers, which gives the
// accepted range of 2 to 14 arguments.
int InitSwaychain(lua_State* L) {
    const int n = lua_gettop(L);
    if (n < 2 || n > 14) LuaStack::ThrowInvalidMethod(L, "DynamicBone", "InitDynamicBone");
    Swaychain* self = ZLua::StackTraits<Swaychain*>::Check(L, 1);
    RoleType role = ZLua::StackTraits<RoleType>::Check(L, 2);
    float v[12];
    // With n = 4, slots 3 and 4 fill v[0] and v[1], and v[2] onward come from kDefaults, starting
    // at 0.1. An explicit nil still counts towards n, so it goes to CheckFloat instead of taking
    // the default.
    for (int i = 0; i < 12; ++i) v[i] = 3 + i <= n ? LuaStack::CheckFloat(L, 3 + i) : kDefaults[i];
    if (!self) LuaStack::ThrowNullReference();
    self->InitSwaychain(static_cast<int>(role), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
    return 0;
}

// CurRole is an integer on the host, so this pair casts both ways to let scripts work with
// RoleType.
RoleType GetRole(Swaychain* s) { return static_cast<RoleType>(s->CurRole); }
void SetRole(Swaychain* s, RoleType role) { s->CurRole = static_cast<int32_t>(role); }

} // namespace

void SwaychainWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using S = Swaychain;
    // Some values appear twice: m_Damping is the raw field, while Damping goes through the host's
    // getter and SetDamping. The two names are separate Lua members and not interchangeable.
    ClassBuilder<S, Zemble::ScriptBehaviour>(state, "Swaychain")
        .Function<&InitSwaychain>("InitSwaychain")
        .Method<&S::SetWeight>("SetWeight")
        .Method<&S::GetWeight>("GetWeight")
        .Property<&GetRole, &SetRole>("CurRole")
        .Field<&S::m_BoneRoots>("m_BoneRoots")
        .Field<&S::m_UpdateRate>("m_UpdateRate")
        .Field<&S::m_Damping>("m_Damping")
        .Field<&S::m_Elasticity>("m_Elasticity")
        .Field<&S::m_Stiffness>("m_Stiffness")
        .Field<&S::m_Inert>("m_Inert")
        .Field<&S::m_Radius>("m_Radius")
        .Field<&S::Gravity>("Gravity")
        .Field<&S::Force>("Force")
        .Field<&S::m_EndLength>("m_EndLength")
        .Field<&S::m_EndOffset>("m_EndOffset")
        .Field<&S::Colliders>("Colliders")
        .Field<&S::Exclusions>("Exclusions")
        .Field<&S::m_FreezeAxis>("m_FreezeAxis")
        .Field<&S::isChuangJue>("isChuangJue")
        .Property<&S::Damping, &S::SetDamping>("Damping")
        .Property<&S::DampingDistrib, &S::SetDampingDistrib>("DampingDistrib")
        .Property<&S::Elasticity, &S::SetElasticity>("Elasticity")
        .Property<&S::ElasticityDistrib, &S::SetElasticityDistrib>("ElasticityDistrib")
        .Property<&S::Stiffness, &S::SetStiffness>("Stiffness")
        .Property<&S::StiffnessDistrib, &S::SetStiffnessDistrib>("StiffnessDistrib")
        .Property<&S::Inert, &S::SetInert>("Inert")
        .Property<&S::InertDistrib, &S::SetInertDistrib>("InertDistrib")
        .Property<&S::Radius, &S::SetRadius>("Radius")
        .Property<&S::RadiusDistrib, &S::SetRadiusDistrib>("RadiusDistrib")
        .End();
}
