/*
 * Publishes the RoleType enum to Lua with its two values, Man and Woman, each tied to the C++
 * enumerator instead of a literal number.
 */
#include "actors/components/RoleType.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua enum "RoleType".
class RoleTypeWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(RoleTypeWrap);

void RoleTypeWrap::Register(ZLua::LuaState& state) {
    using Takrel::RoleType;
    ZLua::EnumBuilder<RoleType>(state, "RoleType").Value("Man", RoleType::Man).Value("Woman", RoleType::Woman).End();
}
