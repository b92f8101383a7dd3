/*
 * Derives the script folders from the application's data and persistent-data paths. Until Init has
 * run, the folder strings other than osDir are empty.
 */
#include "boot/LuaConst.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/base/Format.h"

std::string LuaConst::luaDir;
std::string LuaConst::zluaDir;
std::string LuaConst::coreDir;
std::string LuaConst::foreignDir;
std::string LuaConst::osDir = "Android";
std::string LuaConst::luaResDir;
std::string LuaConst::zbsDir;
bool LuaConst::openLuaSocket = false;
bool LuaConst::openLuaDebugger = false;

void LuaConst::Init() {
    std::string data = Zemble::Application::dataPath();
    luaDir = data + "/Game/Lua";
    zluaDir = data + "/ZLua/Lua";
    coreDir = Zemble::Format("{0}/../../../core/lua", data);
    foreignDir = data + "/Foreign/Lua";
    // The order matters: luaResDir is built from osDir, and zbsDir from luaResDir.
    osDir = "Android";
    luaResDir = Zemble::Format("{0}/{1}/Lua", Zemble::Application::persistentDataPath(), osDir);
    zbsDir = luaResDir + "/mobdebug/";
}
