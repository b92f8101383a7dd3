/*
 * Forwards host and script messages to the engine's log. The script functions first join their
 * arguments into one line, left on top of the Lua stack, and then log it at their own level.
 */
#include "platform/lua/LuaDebug.h"

#include "platform/engine/base/Debug.h"

namespace ZLua {

void LuaDebug::Log(std::string_view message) { Zemble::Debug::Log(message); }
void LuaDebug::LogWarning(std::string_view message) { Zemble::Debug::LogWarning(message); }
void LuaDebug::LogError(std::string_view message) { Zemble::Debug::LogError(message); }

void LuaDebug::Log(std::string_view format, std::string_view value) {
    std::string text(format);
    // The search resumes after the inserted value, so a value that itself contains "{0}" is not
    // expanded again and the loop ends.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) {
        text.replace(at, 3, value);
    }
    Zemble::Debug::Log(text);
}

namespace {
// Joins the arguments' tostring texts; leaves the line on the stack.
void JoinArgs(lua_State* L) {
    int n = lua_gettop(L);
    lua_getglobal(L, "tostring");
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (int i = 1; i <= n; ++i) {
        // tostring sits at n + 1, just above the arguments; the absolute index stays right while
        // the buffer keeps pieces on the stack.
        lua_pushvalue(L, n + 1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (i > 1) luaL_addchar(&b, ' ');
        luaL_addvalue(&b);
    }
    luaL_pushresult(&b);
}
int LogLua(lua_State* L) {
    JoinArgs(L);
    Zemble::Debug::Log(lua_tostring(L, -1));
    return 0;
}
int WarnLua(lua_State* L) {
    JoinArgs(L);
    Zemble::Debug::LogWarning(lua_tostring(L, -1));
    return 0;
}
int ErrorLua(lua_State* L) {
    JoinArgs(L);
    Zemble::Debug::LogError(lua_tostring(L, -1));
    return 0;
}
} // namespace

void LuaDebug::Open(lua_State* L) {
    const luaL_Reg functions[] = {{"Log", LogLua}, {"LogWarning", WarnLua}, {"LogError", ErrorLua}, {nullptr, nullptr}};
    luaL_register(L, "Debugger", functions);
    // luaL_register leaves the table on the stack, and the pop restores the caller's balance.
    lua_pop(L, 1);
}

} // namespace ZLua
