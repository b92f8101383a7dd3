/*
 * Turns the arguments of a Lua call into one line of text and logs it at a level fixed at compile
 * time, one Print instance per level. Tables are written by recursion, with keys and values going
 * through the same conversion.
 */
#include "boot/LuaLog.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/lua/Bridge.h"
#include "platform/lua/LuaDebug.h"
#include "platform/lua/LuaState.h"

namespace {
std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double:
    // 3.0 becomes "3", 0.1 becomes "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

enum class Level { Info, Warning, Error };

template <Level level>
int Print(lua_State* L) {
    std::string line = LuaLog::JoinArguments(L);
    if constexpr (level == Level::Info) ZLua::LuaDebug::Log(line);
    else if constexpr (level == Level::Warning) ZLua::LuaDebug::LogWarning(line);
    else ZLua::LuaDebug::LogError(line);
    return 0;
}
} // namespace

std::string LuaLog::DumpLuaValue(lua_State* L, int index, int depth) {
    // A relative index is made absolute because the table branch pushes values, which would shift
    // it: -1 with three values on the stack becomes 3. Pseudo-indices stay as they are.
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    switch (lua_type(L, index)) {
    case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        return std::string(s, n);
    }
    // Read with lua_tonumber because lua_tolstring would turn a numeric table key into a string in
    // place and confuse lua_next.
    case LUA_TNUMBER: return NumberText(lua_tonumber(L, index));
    case LUA_TNIL:
    case LUA_TNONE: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(L, index) ? "true" : "false";
    case LUA_TTABLE: {
        // Depths 0 to 3 are written out; the limit also ends the recursion for a table that
        // contains itself.
        if (depth > 3) return "{...}";
        luaL_checkstack(L, 4, "DumpLuaValue");
        std::string text = "{";
        bool first = true;
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            int top = lua_gettop(L);
            if (!first) text += ", ";
            first = false;
            text += DumpLuaValue(L, top - 1, depth + 1);
            text += " = ";
            text += DumpLuaValue(L, top, depth + 1);
            // Drops the value but leaves the key, which lua_next needs to find the next pair.
            lua_pop(L, 1);
        }
        return text + "}";
    }
    default: {
        const void* address = lua_topointer(L, index);
        // A light userdata holding a null pointer ends up here.
        if (!address) return "nil";
        char hex[32];
        std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
        return std::string(luaL_typename(L, index)) + ":0x" + hex;
    }
    }
}

std::string LuaLog::JoinArguments(lua_State* L) {
    int n = lua_gettop(L);
    std::string line;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) line += "    ";
        line += DumpLuaValue(L, i, 0);
    }
    return line;
}

void LuaLog::RegisterLogFunctions(ZLua::LuaState& state) {
    state.SetGlobal("print_log", &ZLua::Guarded<&Print<Level::Info>>);
    state.SetGlobal("print_warning", &ZLua::Guarded<&Print<Level::Warning>>);
    state.SetGlobal("print_error", &ZLua::Guarded<&Print<Level::Error>>);
    state.SetGlobal("c_print", &ZLua::Guarded<&Print<Level::Info>>);
}
