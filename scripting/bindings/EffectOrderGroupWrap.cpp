#include "scripting/bindings/EffectOrderGroupWrap.h"

#include "platform/lua/Bind.h"
#include "render/ordering/EffectOrderGroup.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(EffectOrderGroupWrap);

void EffectOrderGroupWrap::Register(ZLua::LuaState& state) {
    ZLua::StaticLibraryBuilder(state, "EffectOrderGroup")
        .Method<&EffectOrderGroup::OnGameStop>("OnGameStop")
        .Method<&EffectOrderGroup::RefreshRenderOrder>("RefreshRenderOrder")
        .End();
}
