/*
 * Appends each text to one shared string, preceded by a newline.
 */
#include "boot/LuaConsole.h"

std::string LuaConsole::szContent = "Lua";

void LuaConsole::SendLuaCmdToKestrin(const std::string& text) { szContent += "\n" + text; }
