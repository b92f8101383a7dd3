#pragma once
// The engine's small value types cross as the Lua tables of the base scripts (Vector2, Vector3,
// Vector4, Quaternion, Color, Rect, Bounds, Ray): pushed as a new table with that type's
// metatable, read field by field (no host-side check beyond "a table").
#include <lua.hpp>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/lua/StackTraits.h"

namespace ZLua {

class ValueTypes {
public:
    enum Kind { Vector2 = 0, Vector3, Vector4, Quaternion, Color, Rect, Bounds, Ray, RaycastHit };
    static const char* Name(Kind kind);

    // A table of n float fields with the kind's metatable.
    static void Push(lua_State* L, Kind kind, const char* const* fields, const float* values, int n);
    // Reads n float fields of the table at index ("<Kind> expected" otherwise).
    static void Read(lua_State* L, int index, Kind kind, const char* const* fields, float* values, int n);
    // A table of the kind (its metatable is the kind's).
    static bool Is(lua_State* L, int index, Kind kind);
};

namespace detail {
template <class T, ValueTypes::Kind K, int N>
struct FloatFieldsTraits {
    static const char* const* Fields();
    static void ToArray(const T& v, float* out);
    static T FromArray(const float* in);
    static T Check(lua_State* L, int i) {
        float values[N];
        ValueTypes::Read(L, i, K, Fields(), values, N);
        return FromArray(values);
    }
    static T Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State* L, int i) { return ValueTypes::Is(L, i, K); }
    static void Push(lua_State* L, const T& v) {
        float values[N];
        ToArray(v, values);
        ValueTypes::Push(L, K, Fields(), values, N);
    }
};
} // namespace detail

template <>
struct StackTraits<Zemble::Vector2> : detail::FloatFieldsTraits<Zemble::Vector2, ValueTypes::Vector2, 2> {};
template <>
struct StackTraits<Zemble::Vector3> : detail::FloatFieldsTraits<Zemble::Vector3, ValueTypes::Vector3, 3> {};
template <>
struct StackTraits<Zemble::Vector4> : detail::FloatFieldsTraits<Zemble::Vector4, ValueTypes::Vector4, 4> {};
template <>
struct StackTraits<Zemble::Quaternion> : detail::FloatFieldsTraits<Zemble::Quaternion, ValueTypes::Quaternion, 4> {};
template <>
struct StackTraits<Zemble::Color> : detail::FloatFieldsTraits<Zemble::Color, ValueTypes::Color, 4> {};
template <>
struct StackTraits<Zemble::Rect> : detail::FloatFieldsTraits<Zemble::Rect, ValueTypes::Rect, 4> {};

template <>
struct StackTraits<Zemble::Bounds> {
    static Zemble::Bounds Check(lua_State* L, int i);
    static Zemble::Bounds Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State* L, int i) { return ValueTypes::Is(L, i, ValueTypes::Bounds); }
    static void Push(lua_State* L, const Zemble::Bounds& v);
};

template <>
struct StackTraits<Zemble::Ray> {
    static Zemble::Ray Check(lua_State* L, int i);
    static Zemble::Ray Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State* L, int i) { return ValueTypes::Is(L, i, ValueTypes::Ray); }
    static void Push(lua_State* L, const Zemble::Ray& v);
};

} // namespace ZLua
