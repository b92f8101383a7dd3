/*
 * Makes ServerGeoIndicator visible to Lua as a ScriptBehaviour class whose one registered member,
 * OnServerGeoMsg, runs the host method directly.
 */
#include "scripting/bindings/ServerGeoIndicatorWrap.h"

#include "net/ServerGeoIndicator.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(ServerGeoIndicatorWrap);

void ServerGeoIndicatorWrap::Register(ZLua::LuaState& state) {
    ZLua::ClassBuilder<ServerGeoIndicator, Zemble::ScriptBehaviour>(state, "ServerGeoIndicator")
        .Method<&ServerGeoIndicator::OnServerGeoMsg>("OnServerGeoMsg")
        .End();
}
