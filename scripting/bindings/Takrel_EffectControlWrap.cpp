/*
 * Puts an effect component under Lua control: scripts can play, pause, resume, stop and reset it,
 * tune its timing and speed, and subscribe to its fade-out and finish events. The class
 * declaration here must match the header's.
 */
#include "actors/components/EffectControl.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "EffectControl".
class Takrel_EffectControlWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_EffectControlWrap);

void Takrel_EffectControlWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using E = Takrel::EffectControl;
    // Properties given one accessor, such as IsPaused, have no setter registered; state changes go
    // through the methods. WaitFinsh and WaitFadout are the exact names scripts must use.
    ClassBuilder<E, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.EffectControl")
        .Method<&E::WaitFinsh>("WaitFinsh")
        .Method<&E::WaitFadout>("WaitFadout")
        .Method<&E::Play>("Play")
        .Method<&E::Pause>("Pause")
        .Method<&E::Resume>("Resume")
        .Method<&E::Stop>("Stop")
        .Method<&E::Reset>("Reset")
        .Property<&E::IsNoScalable>("IsNoScalable")
        .Property<&E::IsLooping, &E::SetIsLooping>("IsLooping")
        .Property<&E::IsPaused>("IsPaused")
        .Property<&E::IsStopped>("IsStopped")
        .Property<&E::Duration, &E::SetDuration>("Duration")
        .Property<&E::Fadeout, &E::SetFadeout>("Fadeout")
        .Property<&E::PlaybackSpeed, &E::SetPlaybackSpeed>("PlaybackSpeed")
        .Event<&E::FadeoutEvent>("FadeoutEvent")
        .Event<&E::FinishEvent>("FinishEvent")
        .End();
}
