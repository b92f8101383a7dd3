#include "scripting/bindings/LuaDynamicAtlasWrap.h"

#include "boot/LuaDynamicAtlas.h"
#include "platform/engine/assets/Texture.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(LuaDynamicAtlasWrap);

void LuaDynamicAtlasWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    StaticLibraryBuilder(state, "LuaDynamicAtlas")
        .Method<&LuaDynamicAtlas::InitDynamicAtlasManager>("InitDynamicAtlasManager")
        .Method<&LuaDynamicAtlas::DestroyDynamicAtlasManager>("DestroyDynamicAtlasManager")
        .Method<&LuaDynamicAtlas::SetDynamicAtlasPackedTexture>("SetDynamicAtlasPackedTexture")
        .End();
}
