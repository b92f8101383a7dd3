/*
 * Offers Lua three static functions to check photo permission, request it and add to the photo
 * album.
 */
#include "scripting/bindings/Takrel_ImageToolWrap.h"

#include "framework/native/ImageTool.h"
#include "platform/lua/Bind.h"
#include "scripting/bindings/NativeCallbackTypes.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_ImageToolWrap);

void Takrel_ImageToolWrap::Register(ZLua::LuaState& state) {
    using Takrel::ImageTool;
    // Runs before the library is built, as in the other bindings that call it.
    NativeCallbackTypes::Install();
    ZLua::StaticLibraryBuilder(state, "Takrel.ImageTool", "ImageTool")
        .Method<&ImageTool::IsPhotoPurview>("IsPhotoPurview")
        .Method<&ImageTool::RequestPhotoPurview>("RequestPhotoPurview")
        .Method<&ImageTool::AddToPhoto>("AddToPhoto")
        .End();
}
