#include "platform/lua/EnumNames.h"

#include "platform/lua/Metamethods.h"

namespace ZLua {

void EnumNames::NameValues(LuaState& state, ClassInfo& cls, std::initializer_list<Entry> names) {
    lua_State* L = state.L();
    state.PushClassTable(cls);
    lua_pushlightuserdata(L, Metamethods::NamesKey());
    lua_rawget(L, -2);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, Metamethods::NamesKey());
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    for (const Entry& entry : names) {
        lua_pushnumber(L, static_cast<lua_Number>(entry.first));
        lua_rawget(L, -2);
        const bool named = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (named) continue;
        lua_pushnumber(L, static_cast<lua_Number>(entry.first));
        lua_pushstring(L, entry.second);
        lua_rawset(L, -3);
    }
    lua_pop(L, 2);
}

} // namespace ZLua
