#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIPrefabLoader.h"

// Lua class "UIPrefabLoader".
class UIPrefabLoaderWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIPrefabLoaderWrap);

void UIPrefabLoaderWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // Wait runs the loader's own kind (asynchronous or synchronous).
    ClassBuilder<UIPrefabLoader, Zemble::ScriptBehaviour>(state, "UIPrefabLoader")
        .Method<&UIPrefabLoader::Wait>("Wait")
        .End();
}
