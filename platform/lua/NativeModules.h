#pragma once
// Openers of the native Lua modules linked into the host: LuaSocket's socket.core and
// mime.core, lua-cjson's cjson and cjson.safe, LPeg, and our struct module.
#include <lua.hpp>

extern "C" {
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_lpeg(lua_State* L);
int luaopen_struct(lua_State* L);
}

namespace ZLua {

class NativeModules {
public:
    // Opens the struct module (global "struct").
    static void OpenStruct(lua_State* L);
    // package.preload["socket.core"] and ["mime.core"]; the Lua parts of LuaSocket (socket.lua,
    // mime.lua, ltn12.lua) are found through the file loader or package.path.
    static void PreloadSocket(lua_State* L);
    // package.loaded["cjson"] and ["cjson.safe"].
    static void OpenCJson(lua_State* L);
    // package.preload["lpeg"].
    static void PreloadLpeg(lua_State* L);
    // Registers an opener in package.preload under a name.
    static void Preload(lua_State* L, const char* name, lua_CFunction opener);
};

} // namespace ZLua
