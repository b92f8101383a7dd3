#include "scripting/bindings/MD5Wrap.h"

#include "boot/MD5.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(MD5Wrap);

void MD5Wrap::Register(ZLua::LuaState& state) {
    ZLua::StaticLibraryBuilder(state, "MD5")
        .Method<&MD5::GetMD5FromString>("GetMD5FromString")
        .Method<&MD5::GetMD5FromFile>("GetMD5FromFile")
        .End();
}
