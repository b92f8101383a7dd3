#pragma once
// Overload dispatch for static tables (they have no class type to name in the error text):
// by argument count, then by type tests in the listed order; none fits raises
// "invalid arguments to method: Table.Member" with the traceback.
#include "platform/lua/Bind.h"

namespace HostBindings {

template <ZLua::Name Table, ZLua::Name Member, class... Cands>
int StaticOverload(lua_State* L) {
    const int n = lua_gettop(L);
    const int sameCount = ((Cands::Accepts(n) ? 1 : 0) + ... + 0);
    int result = 0;
    if (!(ZLua::bind::TryCandidate<Cands>(L, n, sameCount, result) || ...)) ZLua::LuaStack::ThrowInvalidMethod(L, Table.text, Member.text);
    return result;
}

} // namespace HostBindings
