/*
 * Binds ProfilerTools to Lua with a constructor that takes no arguments and one method,
 * GetUsedMemory, which scripts call to read the memory figure.
 */
#include "devtools/ProfilerTools.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ProfilerTools".
class ProfilerToolsWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ProfilerToolsWrap);

void ProfilerToolsWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<ProfilerTools, void>(state, "ProfilerTools")
        .Method<&ProfilerTools::GetUsedMemory>("GetUsedMemory")
        .Constructors<Ctor<>>()
        .End();
}
