#include "platform/lua/ValueTypes.h"

#include "platform/lua/LuaState.h"

namespace ZLua {

namespace {
static_assert(ValueTypes::kFieldCount == LuaState::kFieldKeyCount, "every field has a registry slot");

void SetKindMetatable(lua_State* L, const LuaState* state, ValueTypes::Kind kind) {
    int ref = state ? state->ValueTypeRef(kind) : -2;
    if (ref > 0) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_setmetatable(L, -2);
    }
}

// The field of the table at the absolute index as a number; a missing field reads as 0.
float FieldNumber(lua_State* L, int index, ValueTypes::Field field) {
    lua_getfield(L, index, ValueTypes::FieldName(field));
    const lua_Number v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return static_cast<float>(v);
}
} // namespace

const char* ValueTypes::FieldName(Field field) {
    static const char* const names[kFieldCount] = {"x", "y", "z", "w", "r", "g", "b", "a", "width", "height"};
    return names[field];
}

const char* ValueTypes::Name(Kind kind) {
    static const char* const names[] = {"Vector2", "Vector3", "Vector4", "Quaternion", "Color", "Rect", "Bounds", "Ray", "RaycastHit"};
    return names[kind];
}

void ValueTypes::Push(lua_State* L, Kind kind, const Field* fields, const float* values, int n) {
    const LuaState* state = LuaState::Get(L);
    lua_createtable(L, 0, n);
    for (int k = 0; k < n; ++k) {
        // A new table without a metatable yet: a raw write is what a plain one would do.
        if (state) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, state->FieldKeyRef(fields[k]));
            lua_pushnumber(L, static_cast<lua_Number>(values[k]));
            lua_rawset(L, -3);
        } else {
            lua_pushnumber(L, static_cast<lua_Number>(values[k]));
            lua_setfield(L, -2, FieldName(fields[k]));
        }
    }
    SetKindMetatable(L, state, kind);
}

void ValueTypes::Read(lua_State* L, int index, Kind kind, const Field* fields, float* values, int n, bool popFields) {
    if (lua_type(L, index) != LUA_TTABLE) LuaStack::ThrowTypeError(L, index, Name(kind));
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    const LuaState* state = LuaState::Get(L);
    if (!state) {
        for (int k = 0; k < n; ++k) values[k] = FieldNumber(L, index, fields[k]);
        return;
    }
    // The fields read stay on the stack until all are read: one pop for them all.
    for (int k = 0; k < n; ++k) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, state->FieldKeyRef(fields[k]));
        lua_rawget(L, index);
        const lua_Number v = lua_tonumber(L, -1);
        // Only a zero can be a field the table lacks: that one is asked of the metatable too.
        values[k] = v == 0 && lua_isnil(L, -1) ? FieldNumber(L, index, fields[k]) : static_cast<float>(v);
    }
    if (popFields) lua_pop(L, n);
}

bool ValueTypes::Is(lua_State* L, int index, Kind kind) {
    if (!lua_istable(L, index) || !lua_getmetatable(L, index)) return false;
    LuaState* state = LuaState::Get(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, state ? state->ValueTypeRef(kind) : LUA_NOREF);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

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
    SetKindMetatable(L, LuaState::Get(L), ValueTypes::Bounds);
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
    SetKindMetatable(L, LuaState::Get(L), ValueTypes::Ray);
}

} // namespace ZLua
