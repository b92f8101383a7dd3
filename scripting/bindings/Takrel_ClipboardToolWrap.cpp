/*
 * Gives Lua scripts two static functions, one to put text on the clipboard and one to read it
 * back. Both bind straight to ClipboardTool, with no wrapper or state here.
 */
#include "scripting/bindings/Takrel_ClipboardToolWrap.h"

#include "framework/core/ClipboardTool.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_ClipboardToolWrap);

void Takrel_ClipboardToolWrap::Register(ZLua::LuaState& state) {
    using Takrel::ClipboardTool;
    ZLua::StaticLibraryBuilder(state, "Takrel.ClipboardTool", "ClipboardTool")
        .Method<&ClipboardTool::CopyTextToClipboard>("CopyTextToClipboard")
        .Method<&ClipboardTool::GetTextClipboard>("GetTextClipboard")
        .End();
}
