#include "platform/lua/ValueTypes.h"

#include "platform/lua/LuaState.h"

namespace ZLua {

namespace {
const char* const kXY[] = {"x", "y"};
const char* const kXYZ[] = {"x", "y", "z"};
const char* const kXYZW[] = {"x", "y", "z", "w"};
const char* const kRGBA[] = {"r", "g", "b", "a"};
const char* const kRect[] = {"x", "y", "width", "height"};

void SetKindMetatable(lua_State* L, ValueTypes::Kind kind) {
    LuaState* state = LuaState::Get(L);
    int ref = state ? state->ValueTypeRef(kind) : -2;
    if (ref > 0) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_setmetatable(L, -2);
    }
}

// Pushes a table's field; a missing field reads as 0.
float FieldNumber(lua_State* L, int index, const char* name) {
    lua_getfield(L, index, name);
    float v = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return v;
}
} // namespace

const char* ValueTypes::Name(Kind kind) {
    static const char* const names[] = {"Vector2", "Vector3", "Vector4", "Quaternion", "Color", "Rect", "Bounds", "Ray", "RaycastHit"};
    return names[kind];
}

void ValueTypes::Push(lua_State* L, Kind kind, const char* const* fields, const float* values, int n) {
    lua_createtable(L, 0, n);
    for (int k = 0; k < n; ++k) {
        lua_pushnumber(L, static_cast<lua_Number>(values[k]));
        lua_setfield(L, -2, fields[k]);
    }
    SetKindMetatable(L, kind);
}

void ValueTypes::Read(lua_State* L, int index, Kind kind, const char* const* fields, float* values, int n) {
    if (!lua_istable(L, index)) LuaStack::ThrowTypeError(L, index, Name(kind));
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    for (int k = 0; k < n; ++k) values[k] = FieldNumber(L, index, fields[k]);
}

bool ValueTypes::Is(lua_State* L, int index, Kind kind) {
    if (!lua_istable(L, index) || !lua_getmetatable(L, index)) return false;
    LuaState* state = LuaState::Get(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, state ? state->ValueTypeRef(kind) : LUA_NOREF);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

namespace detail {
#define ZLUA_FIELDS(TYPE, KIND, N, NAMES, TO, FROM)                                                          \
    template <>                                                                                             \
    const char* const* FloatFieldsTraits<TYPE, KIND, N>::Fields() { return NAMES; }                         \
    template <>                                                                                             \
    void FloatFieldsTraits<TYPE, KIND, N>::ToArray(const TYPE& v, float* out) { TO; }                       \
    template <>                                                                                             \
    TYPE FloatFieldsTraits<TYPE, KIND, N>::FromArray(const float* in) { FROM; }

ZLUA_FIELDS(Zemble::Vector2, ValueTypes::Vector2, 2, kXY, (out[0] = v.x, out[1] = v.y), return Zemble::Vector2(in[0], in[1]))
ZLUA_FIELDS(Zemble::Vector3, ValueTypes::Vector3, 3, kXYZ, (out[0] = v.x, out[1] = v.y, out[2] = v.z),
            return Zemble::Vector3(in[0], in[1], in[2]))
ZLUA_FIELDS(Zemble::Vector4, ValueTypes::Vector4, 4, kXYZW, (out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w),
            return Zemble::Vector4(in[0], in[1], in[2], in[3]))
ZLUA_FIELDS(Zemble::Quaternion, ValueTypes::Quaternion, 4, kXYZW, (out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w),
            return Zemble::Quaternion(in[0], in[1], in[2], in[3]))
ZLUA_FIELDS(Zemble::Color, ValueTypes::Color, 4, kRGBA, (out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a),
            return Zemble::Color(in[0], in[1], in[2], in[3]))
ZLUA_FIELDS(Zemble::Rect, ValueTypes::Rect, 4, kRect, (out[0] = v.x, out[1] = v.y, out[2] = v.width, out[3] = v.height),
            return Zemble::Rect(in[0], in[1], in[2], in[3]))
#undef ZLUA_FIELDS
} // namespace detail

Zemble::Bounds StackTraits<Zemble::Bounds>::Check(lua_State* L, int i) {
    if (!lua_istable(L, i)) LuaStack::ThrowTypeError(L, i, "Bounds");
    int index = (i < 0 && i > LUA_REGISTRYINDEX) ? lua_gettop(L) + i + 1 : i;
    Zemble::Bounds b;
    lua_getfield(L, index, "center");
    if (lua_istable(L, -1)) b.center = StackTraits<Zemble::Vector3>::Check(L, -1);
    lua_pop(L, 1);
    lua_getfield(L, index, "extents");
    if (lua_istable(L, -1)) b.extents = StackTraits<Zemble::Vector3>::Check(L, -1);
    lua_pop(L, 1);
    return b;
}

void StackTraits<Zemble::Bounds>::Push(lua_State* L, const Zemble::Bounds& v) {
    lua_createtable(L, 0, 2);
    StackTraits<Zemble::Vector3>::Push(L, v.center);
    lua_setfield(L, -2, "center");
    StackTraits<Zemble::Vector3>::Push(L, v.extents);
    lua_setfield(L, -2, "extents");
    SetKindMetatable(L, ValueTypes::Bounds);
}

Zemble::Ray StackTraits<Zemble::Ray>::Check(lua_State* L, int i) {
    if (!lua_istable(L, i)) LuaStack::ThrowTypeError(L, i, "Ray");
    int index = (i < 0 && i > LUA_REGISTRYINDEX) ? lua_gettop(L) + i + 1 : i;
    Zemble::Ray r;
    lua_getfield(L, index, "origin");
    if (lua_istable(L, -1)) r.origin = StackTraits<Zemble::Vector3>::Check(L, -1);
    lua_pop(L, 1);
    lua_getfield(L, index, "direction");
    if (lua_istable(L, -1)) r.direction = StackTraits<Zemble::Vector3>::Check(L, -1);
    lua_pop(L, 1);
    return r;
}

void StackTraits<Zemble::Ray>::Push(lua_State* L, const Zemble::Ray& v) {
    lua_createtable(L, 0, 2);
    StackTraits<Zemble::Vector3>::Push(L, v.origin);
    lua_setfield(L, -2, "origin");
    StackTraits<Zemble::Vector3>::Push(L, v.direction);
    lua_setfield(L, -2, "direction");
    SetKindMetatable(L, ValueTypes::Ray);
}

} // namespace ZLua
