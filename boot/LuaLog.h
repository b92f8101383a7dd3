#pragma once
// The Lua logging globals "print_log", "print_warning", "print_error" and "c_print", and the
// value-to-text rule they use. Each joins its arguments' texts with four blanks and logs the
// line through the binding layer's debug logger ("print_log" and "c_print" as information).
#include <lua.hpp>

#include <string>

namespace ZLua {
class LuaState;
}

class LuaLog {
public:
    static void RegisterLogFunctions(ZLua::LuaState& state);
    // A string or number: its text; nil, booleans: "nil", "true", "false"; a table: "{...}"
    // past depth 3, else "{k = v, ...}" in iteration order; other values "type:0xADDRESS".
    static std::string DumpLuaValue(lua_State* L, int index, int depth);
    // All values from index 1 joined with four blanks.
    static std::string JoinArguments(lua_State* L);
};
