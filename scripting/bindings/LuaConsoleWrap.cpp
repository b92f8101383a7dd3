#include "scripting/bindings/LuaConsoleWrap.h"

#include <string>

#include "boot/LuaConsole.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(LuaConsoleWrap);

void LuaConsoleWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // The scripts' name of the append step is SendLuaCmdToCSharp.
    StaticLibraryBuilder(state, "LuaConsole")
        .Method<&LuaConsole::SendLuaCmdToKestrin>("SendLuaCmdToCSharp")
        .StaticProperty<&LuaConsole::szContent, &LuaConsole::szContent>("szContent")
        .End();
}
