/*
 * Lets Lua scripts raise native dialogs through a static library of two functions, a message and a
 * confirmation. Both bind straight to DialogManager; nothing is kept here.
 */
#include "scripting/bindings/Takrel_DialogManagerWrap.h"

#include "framework/native/DialogManager.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_DialogManagerWrap);

void Takrel_DialogManagerWrap::Register(ZLua::LuaState& state) {
    using Takrel::DialogManager;
    ZLua::StaticLibraryBuilder(state, "Takrel.DialogManager", "DialogManager")
        .Method<&DialogManager::ShowMessage>("ShowMessage")
        .Method<&DialogManager::ShowConfirm>("ShowConfirm")
        .End();
}
