#pragma once
// How each host type crosses the Lua stack. Every specialisation offers some of:
//   static T    Check(L, i)  raising read (host exceptions, argument-error texts)
//   static T    Get(L, i)    read after a passed Test, without further checks
//   static bool Test(L, i)   non-raising type test used by overload choice
//   static void Push(L, v)   one value pushed
// Binding code adds specialisations for its own value types.
#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/base/Delegate.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/core/Ref.h"
#include "platform/lua/Bridge.h"
#include "platform/lua/HostObjects.h"
#include "platform/lua/Metamethods.h"
#include "platform/lua/LuaInt64.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/StackTraitsFwd.h"

namespace ZLua {

class LuaFunction;
class LuaTable;

// Pushes nil.
struct Nil {};

namespace detail {
template <class T> struct IsTemplateOf : std::false_type {};
template <class T, class A> struct IsTemplateOf<std::vector<T, A>> : std::true_type {};
template <class T> struct IsTemplateOf<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsTemplateOf<std::optional<T>> : std::true_type {};
template <class S> struct IsTemplateOf<std::function<S>> : std::true_type {};
template <class S> struct IsTemplateOf<Zemble::Delegate<S>> : std::true_type {};
template <class G, class S> struct IsTemplateOf<Zemble::NamedDelegate<G, S>> : std::true_type {};
template <class T> struct IsTemplateOf<Zemble::Ref<T>> : std::true_type {};
} // namespace detail

// A list handed to Lua for one call as a copy (the event channel's batches): a host array
// like any other, whose elements Lua reads from a table behind it, without a host call each.
template <class V>
struct ArraySnapshot {
    const V* items;
};
template <class V>
ArraySnapshot<V> Snapshot(const V& items) {
    return ArraySnapshot<V>{&items};
}
namespace detail {
template <class V> struct IsTemplateOf<ArraySnapshot<V>> : std::true_type {};
} // namespace detail

// A value that lives inside an engine object (a component's own list), handed to Lua as itself
// so that scripts edit what the owner holds; the handle lives only as long as the owner does
// (after that every use raises the null-reference error). Null value or owner: nil.
template <class V>
struct Inside {
    V* value = nullptr;
    const Zemble::Object* owner = nullptr;
};
namespace detail {
template <class V> struct IsTemplateOf<Inside<V>> : std::true_type {};
} // namespace detail


// A message buffer: handed to Lua as a string of exactly length bytes.
struct ByteBuffer {
    const void* data = nullptr;
    size_t length = 0;
};

template <>
struct StackTraits<Nil> {
    static void Push(lua_State* L, Nil) { lua_pushnil(L); }
};

template <>
struct StackTraits<bool> {
    static bool Check(lua_State* L, int i) { return LuaStack::CheckBoolean(L, i); }
    static bool Get(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
    static bool Test(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
};

template <class T>
struct StackTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kWide = std::is_integral_v<T> && sizeof(T) == 8;
    // The numbers an integer parameter takes, truncated toward zero: the type's own range; an
    // unsigned type also takes the negatives of its signed twin, which wrap (-1 is all ones).
    static constexpr double LowBound() {
        if constexpr (!std::is_integral_v<T>) return 0;
        else if constexpr (std::is_signed_v<T>) return static_cast<double>(std::numeric_limits<T>::min());
        else return static_cast<double>(std::numeric_limits<std::make_signed_t<T>>::min());
    }
    static constexpr double HighBound() {
        if constexpr (!std::is_integral_v<T>) return 0;
        else return static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;  // max + 1, exact
    }
    static constexpr double kLow = LowBound();
    static constexpr double kHighExclusive = HighBound();
    // Floats: the nearest float (past the float range an infinity of that sign).
    static T Float(double d) {
        if constexpr (std::is_same_v<T, float>) return LuaStack::ToFloat(d);
        else return static_cast<T>(d);
    }
    // Integers: a number not finite or past the range is the argument error naming the range.
    static T Integer(lua_State* L, int i, double d) {
        const double whole = LuaStack::CheckIntegral(L, i, d, kLow, kHighExclusive);
        if constexpr (std::is_signed_v<T>) return static_cast<T>(whole);
        else return whole < 0 ? static_cast<T>(static_cast<int64_t>(whole)) : static_cast<T>(whole);
    }
    static T Check(lua_State* L, int i) {
        if constexpr (kWide) {
            if constexpr (std::is_signed_v<T>) return static_cast<T>(LuaStack::CheckInt64(L, i));
            else return static_cast<T>(LuaStack::CheckUInt64(L, i));
        } else if constexpr (std::is_floating_point_v<T>) {
            return Float(LuaStack::CheckNumber(L, i));
        } else {
            return Integer(L, i, LuaStack::CheckNumber(L, i));
        }
    }
    // After a passed Test: still range-checked (list elements come this way).
    static T Get(lua_State* L, int i) {
        if constexpr (std::is_floating_point_v<T>) return Float(lua_tonumber(L, i));
        else return Check(L, i);
    }
    static bool Test(lua_State* L, int i) {
        if constexpr (kWide) {
            if (LuaInt64::IsInt64(L, i)) return true;
        }
        return lua_type(L, i) == LUA_TNUMBER;
    }
    static void Push(lua_State* L, T v) {
        if constexpr (kWide) {
            if constexpr (std::is_signed_v<T>) LuaInt64::Push(L, static_cast<int64_t>(v));
            else LuaInt64::PushUnsigned(L, static_cast<uint64_t>(v));
        } else {
            lua_pushnumber(L, static_cast<lua_Number>(v));
        }
    }
};

template <>
struct StackTraits<std::string> {
    static std::string Check(lua_State* L, int i) { return LuaStack::CheckString(L, i); }
    static std::string Get(lua_State* L, int i) {
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return s ? std::string(s, n) : std::string();
    }
    static bool Test(lua_State* L, int i) {
        int t = lua_type(L, i);
        return t == LUA_TSTRING || t == LUA_TNIL;
    }
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct StackTraits<std::string_view> {
    static std::string_view Check(lua_State* L, int i) { return LuaStack::CheckStringView(L, i); }
    static std::string_view Get(lua_State* L, int i) { return LuaStack::CheckStringView(L, i); }
    static bool Test(lua_State* L, int i) { return StackTraits<std::string>::Test(L, i); }
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

// A nullable string: nil reads as no value, and no value pushes nil.
template <>
struct StackTraits<std::optional<std::string>> {
    static std::optional<std::string> Check(lua_State* L, int i) { return LuaStack::CheckNullableString(L, i); }
    static std::optional<std::string> Get(lua_State* L, int i) {
        if (lua_isnil(L, i)) return std::nullopt;
        return StackTraits<std::string>::Get(L, i);
    }
    static bool Test(lua_State* L, int i) { return StackTraits<std::string>::Test(L, i); }
    static void Push(lua_State* L, const std::optional<std::string>& v) {
        if (v) lua_pushlstring(L, v->data(), v->size());
        else lua_pushnil(L);
    }
};

template <>
struct StackTraits<const char*> {
    static void Push(lua_State* L, const char* v) {
        if (v) lua_pushstring(L, v);
        else lua_pushnil(L);
    }
};

template <>
struct StackTraits<ByteBuffer> {
    static void Push(lua_State* L, const ByteBuffer& v) { LuaStack::PushBuffer(L, v.data, v.length); }
};

// Enums: boxed values of their enum type, never plain numbers.
template <class E>
struct StackTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E Check(lua_State* L, int i) { return HostObjects::CheckEnum<E>(L, i); }
    static E Get(lua_State* L, int i) { return HostObjects::CheckEnum<E>(L, i); }
    static bool Test(lua_State* L, int i) {
        if (LuaState* state = LuaState::Get(L)) {
            if (ClassInfo* cls = state->FindClass(TypeIdOf<E>()); cls && cls->typeTest) return cls->typeTest(L, i);
        }
        return HostObjects::TestEnum<E>(L, i);
    }
    static void Push(lua_State* L, E v) { HostObjects::PushEnum<E>(L, v); }
};

// Host objects by pointer: nil is null; the class or a derived one passes.
template <class V>
struct HostArray;
template <class T>
inline constexpr bool kIsHostList = false;
template <class T, class A>
inline constexpr bool kIsHostList<std::vector<T, A>> = true;

template <class T>
struct StackTraits<T*, std::enable_if_t<std::is_class_v<T>>> {
    using U = std::remove_const_t<T>;
    static T* Check(lua_State* L, int i) { return static_cast<T*>(LuaStack::CheckObject(L, i, TypeIdOf<U>())); }
    static T* Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State* L, int i) { return LuaStack::TestObject(L, i, TypeIdOf<U>()); }
    // A host list by pointer is the list itself, with the array members (not a copy).
    static void Push(lua_State* L, T* v) {
        if constexpr (kIsHostList<U>) HostArray<U>::PushHandle(L, const_cast<U*>(v));
        else HostObjects::Push<U>(L, const_cast<U*>(v));
    }
};

template <class T>
struct StackTraits<std::shared_ptr<T>, std::enable_if_t<!std::is_same_v<T, LuaFunction> && !std::is_same_v<T, LuaTable>>> {
    static std::shared_ptr<T> Check(lua_State* L, int i) { return HostObjects::CheckShared<T>(L, i); }
    static std::shared_ptr<T> Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State* L, int i) { return LuaStack::TestObject(L, i, TypeIdOf<T>()); }
    static void Push(lua_State* L, const std::shared_ptr<T>& v) { HostObjects::Push<T>(L, v); }
};

// The kind an argument error names for T.
template <class T>
std::string ExpectedName() {
    if constexpr (std::is_same_v<T, bool>) return "boolean";
    else if constexpr (std::is_arithmetic_v<T>) return "number";
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) return "string";
    else if constexpr (std::is_pointer_v<T>) return DisplayNameOf<std::remove_cv_t<std::remove_pointer_t<T>>>();
    else if constexpr (detail::IsTemplateOf<T>::value) return DisplayNameOf<T>();
    else return DisplayNameOf<T>();
}

// Engine objects held by handle: a destroyed object reads as null and pushes as nil.
template <class T>
struct StackTraits<Zemble::Ref<T>> {
    static Zemble::Ref<T> Check(lua_State* L, int i) { return Zemble::Ref<T>(StackTraits<T*>::Check(L, i)); }
    static Zemble::Ref<T> Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State* L, int i) { return StackTraits<T*>::Test(L, i); }
    static void Push(lua_State* L, const Zemble::Ref<T>& v) { StackTraits<T*>::Push(L, v.get()); }
};

// Host arrays in Lua: arr[i] (zero-based, as the host indexes), arr[i] = v, #arr and arr.Length.
// Element reads are the class's own __index, one host call each (scripts walk lists element
// by element); other keys go the common way.
template <class V>
struct HostArray {
    using T = typename V::value_type;
    static V* Self(lua_State* L) {
        ObjectBox* box = LuaStack::ToBox(L, 1);
        void* p = !box ? nullptr : box->cls && box->cls->type == TypeIdOf<V>() ? box->Object() : CastBox(box, TypeIdOf<V>());
        if (!p) LuaStack::ThrowNullReference();
        return static_cast<V*>(p);
    }
    static size_t Index(lua_State* L, const V& v) {
        double d = LuaStack::CheckNumber(L, 2);
        if (!(d >= 0) || d >= static_cast<double>(v.size())) throw Zemble::IndexOutOfRangeException("Index was outside the bounds of the array.");
        return static_cast<size_t>(d);
    }
    static int Get(lua_State* L) {
        V* v = Self(L);
        StackTraits<T>::Push(L, (*v)[Index(L, *v)]);
        return 1;
    }
    static int Set(lua_State* L) {
        V* v = Self(L);
        size_t i = Index(L, *v);
        (*v)[i] = StackTraits<T>::Check(L, 3);
        return 0;
    }
    static int Length(lua_State* L) {
        lua_pushnumber(L, static_cast<lua_Number>(Self(L)->size()));
        return 1;
    }
    static int IndexMeta(lua_State* L) {
        if (lua_type(L, 2) == LUA_TNUMBER) return Guarded<&HostArray::Get>(L);
        return Metamethods::InstanceIndex(L);
    }
    // A snapshot's element write goes to its copy and to the table Lua reads.
    static int SnapshotSet(lua_State* L) {
        V* v = Self(L);
        size_t i = Index(L, *v);
        (*v)[i] = StackTraits<T>::Check(L, 3);
        Metamethods::PushSnapshotElements(L, 1);
        StackTraits<T>::Push(L, (*v)[i]);
        lua_rawseti(L, -2, static_cast<int>(i));
        lua_pop(L, 1);
        return 0;
    }
    static int SnapshotNewIndex(lua_State* L) {
        if (lua_type(L, 2) != LUA_TNUMBER) return Metamethods::InstanceNewIndex(L);
        // Called as the common path calls a host array's writer, so errors read the same.
        lua_settop(L, 3);
        lua_pushcfunction(L, &Guarded<&HostArray::SnapshotSet>);
        lua_insert(L, 1);
        lua_call(L, 3, 0);
        return 0;
    }
    // A copy of v as a snapshot (ArraySnapshot).
    static void PushSnapshot(lua_State* L, const V& v) {
        Push(L, v);
        int box = lua_gettop(L);
        lua_createtable(L, static_cast<int>(v.size()), 3);
        for (size_t i = 0; i < v.size(); ++i) {
            StackTraits<T>::Push(L, v[i]);
            lua_rawseti(L, -2, static_cast<int>(i));
        }
        Metamethods::FinishSnapshot(L, box, v.size(), &HostArray::SnapshotNewIndex);
    }
    static void Push(lua_State* L, const V& v) {
        EnsureClass(L);
        HostObjects::PushValue(L, v);
    }
    // The host's own list by handle (not a copy): element reads and writes reach it.
    static void PushHandle(lua_State* L, V* v) {
        EnsureClass(L);
        HostObjects::Push<V>(L, v);
    }
    static void EnsureClass(lua_State* L) {
        LuaState* state = LuaState::Get(L);
        ClassInfo& cls = HostObjects::ClassOf<V>(*state);
        if (!cls.registered) {
            cls.registered = true;
            cls.fullName = ExpectedName<T>() + "[]";
            LuaState::PushClassTable(L, cls);
            lua_pushlightuserdata(L, Metamethods::IndexerKey());
            lua_pushcfunction(L, &Guarded<&HostArray::Get>);
            lua_rawset(L, -3);
            lua_pushlightuserdata(L, Metamethods::NewIndexerKey());
            lua_pushcfunction(L, &Guarded<&HostArray::Set>);
            lua_rawset(L, -3);
            lua_pushcfunction(L, &Guarded<&HostArray::Length>);
            lua_setfield(L, -2, "__len");
            lua_pushcfunction(L, &HostArray::IndexMeta);
            lua_setfield(L, -2, "__index");
            lua_pushlightuserdata(L, Metamethods::GettersKey());
            lua_rawget(L, -2);
            lua_pushcfunction(L, &Guarded<&HostArray::Length>);
            lua_setfield(L, -2, "Length");
            lua_pop(L, 2);
        }
    }
};


template <class V>
struct StackTraits<Inside<V>> {
    static void Push(lua_State* L, const Inside<V>& v) {
        if constexpr (kIsHostList<V>) HostArray<V>::EnsureClass(L);
        HostObjects::PushInside<V>(L, v.value, v.owner);
    }
};

template <class V>
struct StackTraits<ArraySnapshot<V>> {
    static void Push(lua_State* L, const ArraySnapshot<V>& v) { HostArray<V>::PushSnapshot(L, *v.items); }
};

// Arrays: a Lua sequence (each element read as T) or a host array of T.
template <class T>
struct StackTraits<std::vector<T>, std::enable_if_t<!std::is_same_v<T, uint8_t>>> {
    static std::vector<T> Check(lua_State* L, int i) {
        int t = lua_type(L, i);
        if (t == LUA_TNIL || t == LUA_TNONE) return {};
        if (t == LUA_TTABLE) {
            int n = static_cast<int>(lua_objlen(L, i));
            int index = i < 0 ? lua_gettop(L) + i + 1 : i;
            std::vector<T> out;
            out.reserve(static_cast<size_t>(n));
            for (int k = 1; k <= n; ++k) {
                lua_rawgeti(L, index, k);
                int top = lua_gettop(L);
                // An element that does not fit is reported at the array's own position.
                if (!StackTraits<T>::Test(L, top)) {
                    std::string got = LuaStack::TypeNameAt(L, top);
                    lua_pop(L, 1);
                    LuaStack::ThrowArgError(L, index, ExpectedName<T>(), got);
                }
                // A number out of an integer element's range too.
                if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) < 8) {
                    const double d = lua_tonumber(L, top);
                    lua_pop(L, 1);
                    out.push_back(StackTraits<T>::Integer(L, index, d));
                    continue;
                }
                out.push_back(StackTraits<T>::Get(L, top));
                lua_pop(L, 1);
            }
            return out;
        }
        if (ObjectBox* box = LuaStack::ToBox(L, i); box && IsA(box->cls, TypeIdOf<std::vector<T>>())) {
            return *static_cast<std::vector<T>*>(CastBox(box, TypeIdOf<std::vector<T>>()));
        }
        LuaStack::ThrowArgError(L, i, std::is_class_v<std::remove_pointer_t<T>> ? "object[] or table" : "table", LuaStack::TypeNameAt(L, i));
    }
    static std::vector<T> Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State* L, int i) {
        int t = lua_type(L, i);
        if (t == LUA_TNIL || t == LUA_TTABLE) return true;
        ObjectBox* box = LuaStack::ToBox(L, i);
        return box && IsA(box->cls, TypeIdOf<std::vector<T>>());
    }
    static void Push(lua_State* L, const std::vector<T>& v) { HostArray<std::vector<T>>::Push(L, v); }
};

// A nullable value (an array that may be unset): nil reads as no value, and no value pushes nil.
template <class T>
struct StackTraits<std::optional<T>, std::enable_if_t<!std::is_same_v<T, std::string>>> {
    static std::optional<T> Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return StackTraits<T>::Check(L, i);
    }
    static std::optional<T> Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State* L, int i) { return StackTraits<T>::Test(L, i); }
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v) StackTraits<T>::Push(L, *v);
        else lua_pushnil(L);
    }
};

// Byte arrays: a Lua string (its bytes) or a host byte array.
template <>
struct StackTraits<std::vector<uint8_t>> {
    static std::vector<uint8_t> Check(lua_State* L, int i) {
        int t = lua_type(L, i);
        if (t == LUA_TNIL || t == LUA_TNONE) return {};
        if (t == LUA_TSTRING) {
            size_t n = 0;
            const char* s = lua_tolstring(L, i, &n);
            return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<const uint8_t*>(s) + n);
        }
        if (ObjectBox* box = LuaStack::ToBox(L, i); box && IsA(box->cls, TypeIdOf<std::vector<uint8_t>>())) {
            return *static_cast<std::vector<uint8_t>*>(CastBox(box, TypeIdOf<std::vector<uint8_t>>()));
        }
        LuaStack::ThrowArgError(L, i, "string or byte[]", LuaStack::TypeNameAt(L, i));
    }
    static std::vector<uint8_t> Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State* L, int i) {
        int t = lua_type(L, i);
        if (t == LUA_TNIL || t == LUA_TSTRING) return true;
        ObjectBox* box = LuaStack::ToBox(L, i);
        return box && IsA(box->cls, TypeIdOf<std::vector<uint8_t>>());
    }
    static void Push(lua_State* L, const std::vector<uint8_t>& v) { HostArray<std::vector<uint8_t>>::Push(L, v); }
};


// Whether a class crosses as a boxed copy unless a specialisation says otherwise.
template <class T>
inline constexpr bool kBoxedByValue = std::is_class_v<T> && std::is_copy_constructible_v<T> && !std::is_polymorphic_v<T> &&
                                      !detail::IsTemplateOf<T>::value && !std::is_same_v<T, std::string> &&
                                      !std::is_same_v<T, std::string_view> && !std::is_same_v<T, Nil> &&
                                      !std::is_same_v<T, ByteBuffer>;

// Structs by value: a handle to a boxed copy (vector-like types specialise this).
template <class T>
struct StackTraits<T, std::enable_if_t<kBoxedByValue<T>>> {
    static T Check(lua_State* L, int i) { return HostObjects::CheckValue<T>(L, i); }
    static T Get(lua_State* L, int i) { return HostObjects::CheckValue<T>(L, i); }
    static bool Test(lua_State* L, int i) {
        ObjectBox* box = LuaStack::ToBox(L, i);
        return lua_isnil(L, i) || (box && IsA(box->cls, TypeIdOf<T>()));
    }
    static void Push(lua_State* L, const T& v) { HostObjects::PushValue<T>(L, v); }
};

} // namespace ZLua

// The engine's vector-like types travel as the base scripts' Lua tables.
#include "platform/lua/ValueTypes.h"
