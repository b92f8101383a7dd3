#pragma once
// The layer's 64-bit integer values: signed ("long") and unsigned ("ulong") userdata with
// arithmetic, comparison and text metamethods, made in Lua with int64.new / uint64.new
// (a number or a decimal text).
#include <lua.hpp>

#include <cstdint>

namespace ZLua {

class LuaInt64 {
public:
    // Creates the metatables and the int64 / uint64 global tables.
    static void Open(lua_State* L);
    static void Push(lua_State* L, int64_t value);
    static void PushUnsigned(lua_State* L, uint64_t value);
    static bool IsInt64(lua_State* L, int index);
    static bool IsUnsigned(lua_State* L, int index);
    // The value's 64 bits (signed values in two's complement).
    static uint64_t Bits(lua_State* L, int index);
};

} // namespace ZLua
