/*
 * Publishes the effect ordering functions as a static Lua table, so scripts call them on the table
 * itself and need no object. Both bind directly to EffectOrderGroup.
 */
#include "platform/lua/Bind.h"
#include "render/ordering/EffectOrderGroup.h"
#include "scripting/registry/BindingCatalog.h"

// Lua static library "EffectOrderGroup".
class EffectOrderGroupWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(EffectOrderGroupWrap);

void EffectOrderGroupWrap::Register(ZLua::LuaState& state) {
    ZLua::StaticLibraryBuilder(state, "EffectOrderGroup")
        .Method<&EffectOrderGroup::OnGameStop>("OnGameStop")
        .Method<&EffectOrderGroup::RefreshRenderOrder>("RefreshRenderOrder")
        .End();
}
