#pragma once
// Sets a global of a Lua state to an engine object, pushed the way the bindings push it, so a
// test script can call the object by name.
#include "platform/lua/StackTraits.h"

namespace ZLuaTest {

template <class T>
void SetGlobal(lua_State* L, const char* name, T* object) {
    ZLua::StackTraits<T*>::Push(L, object);
    lua_setglobal(L, name);
}

} // namespace ZLuaTest
