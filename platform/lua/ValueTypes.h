#pragma once
// The engine's small value types cross as the Lua tables of the base scripts (Vector2, Vector3,
// Vector4, Quaternion, Color, Rect, Bounds, Ray): pushed as a new table with that type's
// metatable, read field by field (no host-side check beyond "a table"). The field names are
// interned once per state, so a read or push looks each field up without hashing its name.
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
    // The float fields of the kinds above; their names are kept in each state's registry.
    enum Field : unsigned char { X = 0, Y, Z, W, R, G, B, A, Width, Height, kFieldCount };
    static const char* FieldName(Field field);

    // A table of n float fields with the kind's metatable.
    static void Push(lua_State* L, Kind kind, const Field* fields, const float* values, int n);
    // Reads n float fields of the table at index ("<Kind> expected" otherwise). A field the
    // table lacks is asked of its metatable, as a plain index would; nil reads as 0. Without
    // popFields the fields read are left above the table, for a caller that drops the stack
    // right after (a call's result).
    static void Read(lua_State* L, int index, Kind kind, const Field* fields, float* values, int n, bool popFields = true);
    // A table of the kind (its metatable is the kind's).
    static bool Is(lua_State* L, int index, Kind kind);
};

namespace detail {
template <class T, ValueTypes::Kind K, int N>
struct FloatFieldsTraits {
    static const ValueTypes::Field* Fields();
    static void ToArray(const T& v, float* out);
    static T FromArray(const float* in);
    static T Check(lua_State* L, int i) {
        float values[N];
        ValueTypes::Read(L, i, K, Fields(), values, N);
        return FromArray(values);
    }
    // Check for a result the caller drops the stack after: one pop less.
    static T CheckLeavingFields(lua_State* L, int i) {
        float values[N];
        ValueTypes::Read(L, i, K, Fields(), values, N, false);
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

// The fields of each kind, and the copies between a value and its fields (inline: every
// vector an argument or a result carries passes through them).
#define ZLUA_FIELDS(TYPE, KIND, N, TO, FROM, ...)                                                            \
    template <>                                                                                             \
    inline const ValueTypes::Field* FloatFieldsTraits<TYPE, KIND, N>::Fields() {                            \
        static constexpr ValueTypes::Field fields[N] = {__VA_ARGS__};                                       \
        return fields;                                                                                      \
    }                                                                                                       \
    template <>                                                                                             \
    inline void FloatFieldsTraits<TYPE, KIND, N>::ToArray(const TYPE& v, float* out) { TO; }                \
    template <>                                                                                             \
    inline TYPE FloatFieldsTraits<TYPE, KIND, N>::FromArray(const float* in) { FROM; }

namespace detail {
ZLUA_FIELDS(Zemble::Vector2, ValueTypes::Vector2, 2, (out[0] = v.x, out[1] = v.y), return Zemble::Vector2(in[0], in[1]), ValueTypes::X, ValueTypes::Y)
ZLUA_FIELDS(Zemble::Vector3, ValueTypes::Vector3, 3, (out[0] = v.x, out[1] = v.y, out[2] = v.z),
            return Zemble::Vector3(in[0], in[1], in[2]), ValueTypes::X, ValueTypes::Y, ValueTypes::Z)
ZLUA_FIELDS(Zemble::Vector4, ValueTypes::Vector4, 4, (out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w),
            return Zemble::Vector4(in[0], in[1], in[2], in[3]), ValueTypes::X, ValueTypes::Y, ValueTypes::Z, ValueTypes::W)
ZLUA_FIELDS(Zemble::Quaternion, ValueTypes::Quaternion, 4, (out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w),
            return Zemble::Quaternion(in[0], in[1], in[2], in[3]), ValueTypes::X, ValueTypes::Y, ValueTypes::Z, ValueTypes::W)
ZLUA_FIELDS(Zemble::Color, ValueTypes::Color, 4, (out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a),
            return Zemble::Color(in[0], in[1], in[2], in[3]), ValueTypes::R, ValueTypes::G, ValueTypes::B, ValueTypes::A)
ZLUA_FIELDS(Zemble::Rect, ValueTypes::Rect, 4, (out[0] = v.x, out[1] = v.y, out[2] = v.width, out[3] = v.height),
            return Zemble::Rect(in[0], in[1], in[2], in[3]), ValueTypes::X, ValueTypes::Y, ValueTypes::Width, ValueTypes::Height)
} // namespace detail
#undef ZLUA_FIELDS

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
