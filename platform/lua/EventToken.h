#pragma once
// The event object of event members: the getter pushes a fresh token for the event's delegate
// type; `token + f` and `token - f` give a token holding the operation (add 1, remove 2) and a
// delegate made from f; the setter applies it to the host event.
#include <lua.hpp>

#include <memory>

#include "platform/lua/HostTypes.h"

namespace ZLua {

struct EventToken {
    enum Op { None = 0, Add = 1, Remove = 2 };
    TypeId delegateType = -1;
    int op = None;
    std::shared_ptr<void> delegate; // a D, made by make
    std::shared_ptr<void> (*make)(lua_State* L, int index) = nullptr;

    // Pushes a fresh token (operation none) for delegate type D.
    static void Push(lua_State* L, TypeId delegateType, std::shared_ptr<void> (*make)(lua_State*, int));
    // The token at index, or null for a host value of another kind (nothing else is looked at).
    static EventToken* At(lua_State* L, int index);
};

} // namespace ZLua
