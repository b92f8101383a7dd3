#pragma once
// How each argument kind of a delegate reaches its Lua function and how each result kind is
// read back: the pushes and reads of the delegate bridges (see DelegateBridge.h).
#include <lua.hpp>

#include <any>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/StackTraits.h"
#include "platform/lua/Variant.h"
#include "platform/engine/math/RectOffset.h"

namespace Takrel::Bridge {

template <class T>
using Bare = std::remove_cvref_t<T>;

// A value of any type by its run-time type: nil, boolean, numbers, text, the 64-bit values, the
// vector-like values, Lua values held by the host, engine objects; anything else as nil.
void PushAny(lua_State* L, const std::any& value);
// Any Lua value as a host value: nil is empty; booleans, numbers (double) and strings as
// themselves; other values as a ZLua::Variant that keeps them.
std::any ReadAny(lua_State* L, int index);
// The ray-cast-hit value, built by the Lua-side constructor in a protected call.
void PushRaycastHit(lua_State* L, const Zemble::RaycastHit& hit);

// ---- argument pushes; each returns how many arguments it added ----
template <class T>
int PushArg(lua_State* L, const T& value) {
    using U = Bare<T>;
    if constexpr (std::is_same_v<U, std::vector<std::any>>) {
        // A signal's argument array: one Lua argument per element, with room made first (and
        // a few slots for what an element's push uses on the way).
        const std::size_t room = value.size() + LUA_MINSTACK;
        if (room > static_cast<std::size_t>(INT_MAX) || !lua_checkstack(L, static_cast<int>(room)))
            throw ZLua::LuaException("stack overflow (too many arguments: " + std::to_string(value.size()) + ")");
        for (const auto& element : value) PushAny(L, element);
        return static_cast<int>(value.size());
    } else if constexpr (std::is_same_v<U, std::any>) {
        PushAny(L, value);
    } else if constexpr (std::is_same_v<U, char16_t>) {
        lua_pushnumber(L, static_cast<lua_Number>(value));
    } else if constexpr (std::is_same_v<U, Zemble::RaycastHit>) {
        PushRaycastHit(L, value);
    } else if constexpr (std::is_same_v<U, std::span<const std::uint8_t>>) {
        ZLua::LuaStack::PushBuffer(L, value.data(), value.size());
    } else if constexpr (std::is_same_v<U, const std::type_info*> || std::is_same_v<U, std::type_info*>) {
        if (value) ZLua::HostObjects::Push<std::type_info>(L, const_cast<std::type_info*>(value));
        else lua_pushnil(L);
    } else if constexpr (std::is_pointer_v<U> && std::is_class_v<std::remove_pointer_t<U>>) {
        ZLua::StackTraits<U>::Push(L, value);
    } else {
        ZLua::StackTraits<U>::Push(L, value);
    }
    return 1;
}

// ---- result reads at a stack position ----
// kLastRead: nothing is read after this value before the call drops the stack, so a read may
// leave what it pushed (nothing after it tells values from none by the stack's top).
template <class T, bool kLastRead = false>
T ReadResult(lua_State* L, int pos) {
    using ZLua::LuaStack;
    if constexpr (std::is_same_v<T, int>) {
        return LuaStack::ToInt32(LuaStack::CheckNumber(L, pos));
    } else if constexpr (std::is_same_v<T, char16_t>) {
        // Truncated toward zero, low 16 bits kept.
        // (Through the clamping conversion: NaN or a number past 64 bits gives no undefined cast.)
        return static_cast<char16_t>(static_cast<std::uint32_t>(LuaStack::ToInt64(LuaStack::CheckNumber(L, pos))) & 0xFFFFu);
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        // Truncated toward zero; negative values wrap modulo 2^32.
        return static_cast<std::uint32_t>(LuaStack::ToInt64(LuaStack::CheckNumber(L, pos)));
    } else if constexpr (std::is_same_v<T, float>) {
        return LuaStack::ToFloat(LuaStack::CheckNumber(L, pos));
    } else if constexpr (std::is_same_v<T, double>) {
        return LuaStack::CheckNumber(L, pos);
    } else if constexpr (std::is_same_v<T, bool>) {
        return LuaStack::CheckBoolean(L, pos);
    } else if constexpr (std::is_same_v<T, std::any>) {
        return ReadAny(L, pos);
    } else if constexpr (std::is_same_v<T, Zemble::RectOffset>) {
        // A class in the scripts' terms: nil reads as no offsets.
        if (lua_isnil(L, pos)) return Zemble::RectOffset{};
        return ZLua::StackTraits<T>::Check(L, pos);
    } else if constexpr (kLastRead && requires { ZLua::StackTraits<T>::CheckLeavingFields(L, pos); }) {
        // The call's end drops the stack: the fields read need no pop of their own.
        return ZLua::StackTraits<T>::CheckLeavingFields(L, pos);
    } else {
        return ZLua::StackTraits<T>::Check(L, pos);
    }
}

// The zero value of a result kind (the do-nothing delegates return it).
template <class R>
R Zero() {
    if constexpr (std::is_void_v<R>) return;
    else return R{};
}

} // namespace Takrel::Bridge
