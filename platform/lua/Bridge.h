#pragma once
// Bridge guards: every Lua-callable host function runs its body under a catch of C++
// exceptions (std::exception: the host error types and any library error a body lets out, so
// that Lua gets the message rather than LuaJIT's bare "C++ exception"). The caught error is
// recorded as the state's last error, its text is pushed, and lua_error is raised after the
// catch scope has ended, so no C++ object that owns resources is alive while LuaJIT unwinds.
// Lua errors are not std::exceptions and are never caught here.
#include <lua.hpp>

#include <exception>
#include <string>

#include "platform/engine/base/Errors.h"

namespace ZLua {

namespace detail {
// Records the host error in flight and pushes its message. Called only inside a catch block.
void PushHostError(lua_State* L, const std::exception& error);
// The same for variable accessors: the nil-index text when self (index 1) is nil, not a host
// object or a destroyed engine object; nameIndex holds the member's Lua name.
void PushVariableError(lua_State* L, const std::exception& error, int nameIndex);
} // namespace detail

// A function member, New, __eq, a static variable or a delegate constructor.
template <int (*Body)(lua_State*)>
int Guarded(lua_State* L) {
    try {
        return Body(L);
    } catch (const std::exception& error) {
        detail::PushHostError(L, error);
    }
    return lua_error(L);
}

// An instance getter (called with object, name).
template <int (*Body)(lua_State*)>
int GuardedGetter(lua_State* L) {
    try {
        return Body(L);
    } catch (const std::exception& error) {
        detail::PushVariableError(L, error, 2);
    }
    return lua_error(L);
}

// An instance setter (called with object, value, name).
template <int (*Body)(lua_State*)>
int GuardedSetter(lua_State* L) {
    try {
        return Body(L);
    } catch (const std::exception& error) {
        detail::PushVariableError(L, error, 3);
    }
    return lua_error(L);
}

} // namespace ZLua
