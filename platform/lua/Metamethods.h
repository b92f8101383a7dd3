#pragma once
// The metamethods every class table shares: member lookup through the base chain (methods,
// then getters), setters, the collector that drops the host reference, the one __eq of all
// engine-object classes and the text form.
#include <lua.hpp>

namespace ZLua {

class Metamethods {
public:
    // Light-userdata keys of the hidden fields of a class table.
    static void* GettersKey();
    static void* SettersKey();
    static void* BaseKey();
    static void* ValuesKey(); // enum tables: number -> cached value handle
    static void* NamesKey();  // enum tables: number -> value name
    static void* InfoKey();   // ClassInfo* of the table
    static void* IndexerKey();    // host arrays: function(object, number) for arr[i]
    static void* NewIndexerKey(); // host arrays: function(object, number, value) for arr[i] = v

    static int InstanceIndex(lua_State* L);
    static int InstanceNewIndex(lua_State* L);
    // InstanceNewIndex that returns a missing or read-only member's message (one result)
    // instead of raising it, so a Lua caller can raise it at the script's own line.
    static int InstanceNewIndexMessage(lua_State* L);
    static int StaticIndex(lua_State* L);
    static int StaticNewIndex(lua_State* L);
    static int Gc(lua_State* L);
    static int Eq(lua_State* L);
    static int ToString(lua_State* L);

    // Host-array snapshots: the box at boxIndex gets a metatable of its own, its class's
    // metamethods with the element table on top of the stack (popped) as __index and newIndex
    // as __newindex. Indices past the length raise the host array's error.
    static void FinishSnapshot(lua_State* L, int boxIndex, size_t length, lua_CFunction newIndex);
    // Pushes the element table of the snapshot at boxIndex.
    static void PushSnapshotElements(lua_State* L, int boxIndex);
};

} // namespace ZLua
