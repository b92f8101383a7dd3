// Format strings of the struct module, which scripts build from data: the input is the format,
// a zero byte, then the bytes to unpack. pack, unpack and size each run in protected mode; a Lua
// error is an answer, a crash is not.
#include <lua.hpp>

#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "platform/lua/StructModule.h"

namespace {

lua_State* State() {
    static lua_State* L = [] {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        lua_pushcfunction(state, luaopen_struct);
        lua_call(state, 0, 1);
        lua_setglobal(state, "struct");
        return state;
    }();
    return L;
}

void Call(lua_State* L, const char* function, const std::string& format, const std::string& bytes, int extra) {
    lua_settop(L, 0);
    lua_getglobal(L, "struct");
    lua_getfield(L, -1, function);
    lua_pushlstring(L, format.data(), format.size());
    int args = 1;
    if (std::strcmp(function, "unpack") == 0) {
        lua_pushlstring(L, bytes.data(), bytes.size());
        lua_pushinteger(L, 1 + extra % 8);
        args += 2;
    } else if (std::strcmp(function, "pack") == 0) {
        // A mix of numbers and strings for the format's items.
        for (int i = 0; i < 8; ++i) {
            if ((extra >> i) & 1) lua_pushlstring(L, bytes.data(), bytes.size());
            else lua_pushnumber(L, i * 1000.5 - 3000);
        }
        args += 8;
    }
    lua_pcall(L, args, LUA_MULTRET, 0);
    lua_settop(L, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    State();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = FuzzSupport::Text(data, size);
    const std::size_t split = input.find('\0');
    const std::string format = input.substr(0, split);
    const std::string bytes = split == std::string::npos ? std::string() : input.substr(split + 1);
    const int extra = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    lua_State* L = State();
    Call(L, "size", format, bytes, extra);
    Call(L, "pack", format, bytes, extra);
    Call(L, "unpack", format, bytes, extra);
    lua_gc(L, LUA_GCSTEP, 0);
    return 0;
}
