#include "framework/assets/AssetID.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIPrefabLoader.h"

// Lua class "UIPrefabLoaderAsync".
class UIPrefabLoaderAsyncWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIPrefabLoaderAsyncWrap);

namespace {

// The same Wait, with self required to be an asynchronous loader.
void Wait(UIPrefabLoaderAsync* self, UIPrefabLoader::Callback callback) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    static_cast<UIPrefabLoader*>(self)->Wait(std::move(callback));
}

} // namespace

void UIPrefabLoaderAsyncWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using A = UIPrefabLoaderAsync;
    ClassBuilder<A, UIPrefabLoader>(state, "UIPrefabLoaderAsync")
        .Method<&Wait>("Wait")
        .Property<&A::Prefab, &A::SetPrefab>("Prefab")
        .End();
}
