/*
 * Exposes Takrel::ActorController to Lua, so that scripts can switch an actor's effect kinds on or
 * off, play its projectile and hurt shows, and set its target. Register binds the component's
 * members directly, under the names they have in C++.
 */
#include "actors/triggers/ActorController.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ActorController".
class ActorControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ActorControllerWrap);

void ActorControllerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using A = Takrel::ActorController;
    // The quoted names are the keys scripts use, so "beHurtEffecct" has to stay spelled like this
    // for them to find it. "Projectiles" and "Hurts" are read-only, while "Target" and
    // "IsMainRole" are written through their setters.
    ClassBuilder<A, Zemble::ScriptBehaviour>(state, "ActorController")
        .Method<&A::EnableEffect>("EnableEffect")
        .Method<&A::EnableHalt>("EnableHalt")
        .Method<&A::EnableCameraShake>("EnableCameraShake")
        .Method<&A::EnableCameraFOV>("EnableCameraFOV")
        .Method<&A::EnableSceneFade>("EnableSceneFade")
        .Method<&A::EnableFootsteps>("EnableFootsteps")
        .Method<&A::StopEffects>("StopEffects")
        .Method<&A::Blink>("Blink")
        .Method<&A::PlayProjectile>("PlayProjectile")
        .Method<&A::PlayHurtShow>("PlayHurtShow")
        .Method<&A::PlayHurt>("PlayHurt")
        .Method<&A::PlayBeHurt>("PlayBeHurt")
        .Field<&A::beHurtEffecct>("beHurtEffecct")
        .Field<&A::beHurtPosition>("beHurtPosition")
        .Field<&A::beHurtAttach>("beHurtAttach")
        .Property<&A::Projectiles>("Projectiles")
        .Property<&A::Hurts>("Hurts")
        .Property<&A::Target, &A::SetTarget>("Target")
        .Property<&A::IsMainRole, &A::SetIsMainRole>("IsMainRole")
        .End();
}
