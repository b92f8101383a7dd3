/*
 * Exposes ActorBlinker to Lua: scripts start a blink and read its timings. Register binds the
 * component's members directly.
 */
#include "actors/components/ActorBlinker.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ActorBlinker".
class ActorBlinkerWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ActorBlinkerWrap);

void ActorBlinkerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using B = ActorBlinker;
    // The three timings have getters only; a script cannot change them by assignment.
    ClassBuilder<B, Zemble::ScriptBehaviour>(state, "ActorBlinker")
        .Method<&B::Blink>("Blink")
        .Property<&B::FadeIn>("FadeIn")
        .Property<&B::FadeHold>("FadeHold")
        .Property<&B::FadeOut>("FadeOut")
        .End();
}
