#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/MipmapControl.h"

// Lua class "MipmapControl".
class MipmapControlWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(MipmapControlWrap);

void MipmapControlWrap::Register(ZLua::LuaState& state) {
    // Scripts hold, compare and print the component; its fields stay the engine's.
    ZLua::ClassBuilder<MipmapControl, Zemble::ScriptBehaviour>(state, "MipmapControl").End();
}
