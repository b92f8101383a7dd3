#pragma once
// The binding layer's path settings, set once at start-up from the application's folders.
#include <string>

class LuaConst {
public:
    static std::string luaDir;         // data path + "/Game/Lua"
    static std::string zluaDir;        // the binding layer's own Lua folder under the data path
    static std::string coreDir;        // "{0}/../../../core/lua" with the data path
    static std::string foreignDir;     // data path + "/Foreign/Lua"
    static std::string osDir;          // "Android"
    static std::string luaResDir;      // "{0}/{1}/Lua" with the persistent-data path and osDir
    static std::string zbsDir;         // the debugger's folder: luaResDir + "/mobdebug/"
    static bool openLuaSocket;         // switched on by the script host's start
    static bool openLuaDebugger;

    // Fills the folders from the current application folders.
    static void Init();
};
