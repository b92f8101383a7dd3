#pragma once
// The text buffer of the developer Lua console: the scripts append their output, the console
// window reads (and may clear) it.
#include <string>

class LuaConsole {
public:
    static std::string szContent; // initially "Lua"
    // szContent += "\n" + text (Lua: SendLuaCmdToCSharp).
    static void SendLuaCmdToKestrin(const std::string& text);
};
