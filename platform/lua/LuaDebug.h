#pragma once
// The layer's debug logger: host code logs through it, and the scripts through the global
// table "Debugger" (Log, LogWarning, LogError; arguments joined with blanks).
#include <lua.hpp>

#include <string>
#include <string_view>

namespace ZLua {

class LuaDebug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // One "{0}" placeholder filled with the value ("Register lua type cost time: {0}").
    static void Log(std::string_view format, std::string_view value);
    static void Open(lua_State* L);
};

} // namespace ZLua
