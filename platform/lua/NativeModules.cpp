#include "platform/lua/NativeModules.h"

namespace ZLua {

void NativeModules::Preload(lua_State* L, const char* name, lua_CFunction opener) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, opener);
    lua_setfield(L, -2, name);
    lua_pop(L, 2);
}

void NativeModules::OpenStruct(lua_State* L) {
    lua_pushcfunction(L, luaopen_struct);
    lua_call(L, 0, 0);
}

void NativeModules::PreloadSocket(lua_State* L) {
    Preload(L, "socket.core", luaopen_socket_core);
    Preload(L, "mime.core", luaopen_mime_core);
}

void NativeModules::OpenCJson(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushcfunction(L, luaopen_cjson);
    lua_call(L, 0, 1);
    lua_setfield(L, -2, "cjson");
    lua_pushcfunction(L, luaopen_cjson_safe);
    lua_call(L, 0, 1);
    lua_setfield(L, -2, "cjson.safe");
    lua_pop(L, 1);
}

void NativeModules::PreloadLpeg(lua_State* L) { Preload(L, "lpeg", luaopen_lpeg); }

} // namespace ZLua
