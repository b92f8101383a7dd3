#include "scripting/bindings/GameRootWrap.h"

#include "boot/GameRoot.h"
#include "platform/lua/Bind.h"

void GameRootWrap::Register(ZLua::LuaState& state) {
    ZLua::ClassBuilder<GameRoot, Zemble::ScriptBehaviour>(state, "GameRoot")
        .Method<&GameRoot::PruneLuaBundles>("PruneLuaBundles")
        .Method<&GameRoot::IsLuaFileExist>("IsLuaFileExist")
        .Method<&GameRoot::GetAliasResPath>("GetAliasResPath")
        .Method<&GameRoot::OverrideLuaBundle>("OverrideLuaBundle")
        .StaticProperty<&GameRoot::Instance>("Instance")
        .End();
}
