#pragma once
// A direct-mapped front of the object cache: a weak table of a fixed number of array slots on
// the cache thread (index 2), each holding the handle last pushed for an address that maps to
// it. A look-up reads one array slot instead of hashing a key into the cache; the handle is
// checked to be the object's own (its address is kept in it), so a slot that another object
// took over, or whose handle was collected, only sends the look-up on to the cache itself.
#include <lua.hpp>

#include <cstdint>

namespace ZLua {

struct CacheSlots {
    static constexpr int kCount = 256;
    static constexpr int kThreadIndex = 2;  // on the cache thread, above the cache at index 1

    // The slot (1 .. kCount) of an object address.
    static int Of(const void* identity) {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(identity));
        return static_cast<int>((bits * 0x9E3779B97F4A7C15ull) >> 56) + 1;
    }

    // Pushes the slot table onto L: kCount array slots, weak in their values like the cache.
    static void PushNew(lua_State* L) {
        static_assert(kCount == 256, "the slot index takes the top 8 bits of the hash");
        lua_createtable(L, kCount, 0);
        lua_createtable(L, 0, 1);
        lua_pushliteral(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
    }
};

} // namespace ZLua
