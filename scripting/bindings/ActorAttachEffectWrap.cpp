/*
 * Exposes Takrel::ActorAttachEffect to Lua scripts, with Zemble::ScriptBehaviour as its base
 * class. Nothing here calls Register itself; the binding macro names the class for that, and
 * Register then describes it in one builder chain closed by End().
 */
#include "actors/components/ActorAttachEffect.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ActorAttachEffect".
class ActorAttachEffectWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ActorAttachEffectWrap);

void ActorAttachEffectWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using E = Takrel::ActorAttachEffect;
    // "SetPosition" is a write-only property although it reads like a method: scripts assign to
    // it, as in e.SetPosition = v, and cannot read it back.
    ClassBuilder<E, Zemble::ScriptBehaviour>(state, "ActorAttachEffect")
        .Method<&E::PlayEffect>("PlayEffect")
        .Method<&E::StopEffect>("StopEffect")
        .Field<&E::playOnAwake>("playOnAwake")
        .Property<&E::EffectAsset, &E::SetEffectAsset>("EffectAsset")
        .WriteOnly<&E::SetAttachTransform>("AttachTransform")
        .WriteOnly<&E::SetPosition>("SetPosition")
        .WriteOnly<&E::SetScale>("Scale")
        .End();
}
