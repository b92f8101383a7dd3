/*
 * Leaves a callback with GameRoot; nothing is bound until it runs with a state, registry first,
 * then delegates.
 */
#include "app/client/ScriptBinder.h"

#include "boot/GameRoot.h"
#include "platform/lua/LuaState.h"
#include "scripting/registry/DelegateFactory.h"
#include "scripting/registry/LuaBinder.h"

void InstallScriptBinder() {
    GameRoot::SetScriptBinder([](ZLua::LuaState& state) {
        Takrel::LuaBinder::Bind(state);
        Takrel::DelegateFactory::Init();
    });
}
