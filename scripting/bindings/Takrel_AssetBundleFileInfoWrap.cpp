/*
 * Registers AssetBundleFileInfo for Lua as a class without a base, offering GetSize and a
 * constructor that takes no arguments.
 */
#include "scripting/bindings/Takrel_AssetBundleFileInfoWrap.h"

#include "framework/assets/AssetBundleFileInfo.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_AssetBundleFileInfoWrap);

void Takrel_AssetBundleFileInfoWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Takrel::AssetBundleFileInfo;
    ClassBuilder<AssetBundleFileInfo, void, NilAsFalse>(state, "Takrel.AssetBundleFileInfo")
        .Method<&AssetBundleFileInfo::GetSize>("GetSize")
        .Constructors<Ctor<>>()
        .End();
}
