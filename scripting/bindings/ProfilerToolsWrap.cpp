#include "scripting/bindings/ProfilerToolsWrap.h"

#include "devtools/ProfilerTools.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(ProfilerToolsWrap);

void ProfilerToolsWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<ProfilerTools, void>(state, "ProfilerTools")
        .Method<&ProfilerTools::GetUsedMemory>("GetUsedMemory")
        .Constructors<Ctor<>>()
        .End();
}
