#include "scripting/bindings/MD52Wrap.h"

#include "boot/MD52.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(MD52Wrap);

void MD52Wrap::Register(ZLua::LuaState& state) {
    ZLua::StaticLibraryBuilder(state, "MD52").Method<&MD52::GetMD5>("GetMD5").End();
}
