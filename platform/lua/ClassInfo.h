#pragma once
// What a Lua state knows of one host type: its class table, its base, how to reach the base's
// part of an object, and how the type crosses into Lua.
#include <string>

#include "platform/lua/HostTypes.h"

struct lua_State;

namespace ZLua {

enum class ClassKind : unsigned char {
    Class,         // host class: objects cross as handles
    Value,         // host struct: crosses as a handle to a boxed copy
    Enum,          // enum: crosses as a boxed value with its type
    StaticLibrary, // table of static members only
};

struct ClassInfo {
    TypeId type = -1;
    ClassKind kind = ClassKind::Class;
    std::string luaName;
    std::string fullName;        // host name with namespace, as error texts spell it
    int tableRef = -2;           // LUA_NOREF until the table exists
    int valuesRef = -2;          // enums: the class table's values table, once the first value is pushed
    ClassInfo* base = nullptr;   // registered base, possibly still only reserved
    void* (*upcast)(void*) = nullptr; // this class's pointer to its base's pointer
    bool engineObject = false;   // owned by the engine: may read as destroyed
    bool registered = false;     // a registration filled the table (not just reserved)
    bool preloaded = false;      // has a package.preload entry
    bool kindKnown = false;      // kind and engine flag set (by a registration or the first push)
    std::string (*toText)(void* object) = nullptr; // the type's own text form, when it has one
    // Enum bindings and delegate types install these hooks for their type.
    bool (*typeTest)(lua_State* L, int index) = nullptr;
    // Delegate types that combine: d + f and d - f on the shared delegate metatable.
    int (*delegateAdd)(lua_State* L) = nullptr;
    int (*delegateSub)(lua_State* L) = nullptr;
    // Delegate types that compare: == of two of their values on the shared delegate metatable.
    bool (*delegateEquals)(const void* a, const void* b) = nullptr;
    // Delegate types: the std::function of their signature, and a copy of a delegate as one
    // (into `out`, a std::function of that type), so a callback parameter takes any delegate of it.
    TypeId delegateFunction = -1;
    void (*toFunction)(const void* delegate, void* out) = nullptr;
};

} // namespace ZLua
