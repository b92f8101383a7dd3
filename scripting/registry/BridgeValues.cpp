#include "scripting/registry/BridgeValues.h"

#include "platform/engine/core/Object.h"
#include "platform/engine/core/ScriptCallScope.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/ValueTypes.h"

namespace Takrel::Bridge {

namespace {
template <class T>
bool PushIf(lua_State* L, const std::any& value) {
    if (const T* v = std::any_cast<T>(&value)) {
        ZLua::StackTraits<T>::Push(L, *v);
        return true;
    }
    return false;
}
} // namespace

void PushAny(lua_State* L, const std::any& value) {
    if (!value.has_value()) {
        lua_pushnil(L);
        return;
    }
    if (const auto* v = std::any_cast<ZLua::Variant>(&value)) {
        v->Push(L);
        return;
    }
    if (const auto* s = std::any_cast<const char*>(&value)) {
        ZLua::StackTraits<const char*>::Push(L, *s);
        return;
    }
    if (const auto* o = std::any_cast<Zemble::Object*>(&value)) {
        ZLua::StackTraits<Zemble::Object*>::Push(L, *o);
        return;
    }
    if (const auto* g = std::any_cast<Zemble::GameObject*>(&value)) {
        ZLua::StackTraits<Zemble::GameObject*>::Push(L, *g);
        return;
    }
    if (PushIf<bool>(L, value) || PushIf<int>(L, value) || PushIf<unsigned>(L, value) || PushIf<float>(L, value) ||
        PushIf<double>(L, value) || PushIf<std::int64_t>(L, value) || PushIf<std::uint64_t>(L, value) ||
        PushIf<short>(L, value) || PushIf<std::uint8_t>(L, value) || PushIf<std::string>(L, value) ||
        PushIf<Zemble::Vector2>(L, value) || PushIf<Zemble::Vector3>(L, value) || PushIf<Zemble::Vector4>(L, value) ||
        PushIf<Zemble::Quaternion>(L, value) || PushIf<Zemble::Color>(L, value) || PushIf<Zemble::Rect>(L, value))
        return;
    // A type the scripts have no form for.
    lua_pushnil(L);
}

std::any ReadAny(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return {};
    case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER: return static_cast<double>(lua_tonumber(L, index));
    case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        return std::string(s, n);
    }
    default: return ZLua::Variant::Read(L, index);
    }
}

void PushRaycastHit(lua_State* L, const Zemble::RaycastHit& hit) {
    ZLua::LuaState* state = ZLua::LuaState::Get(L);
    int ref = state ? state->ValueTypeRef(ZLua::ValueTypes::RaycastHit) : -2;
    int top = lua_gettop(L);
    if (ref <= 0) throw ZLua::LuaException("RaycastHit is not defined in this Lua state");
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_getfield(L, -1, "New");
    lua_remove(L, -2);
    ZLua::StackTraits<Zemble::Component*>::Push(L, static_cast<Zemble::Component*>(hit.collider));
    lua_pushnumber(L, hit.distance);
    ZLua::StackTraits<Zemble::Vector3>::Push(L, hit.normal);
    ZLua::StackTraits<Zemble::Vector3>::Push(L, hit.point);
    ZLua::StackTraits<Zemble::Component*>::Push(L, static_cast<Zemble::Component*>(hit.rigidbody));
    ZLua::StackTraits<Zemble::Transform*>::Push(L, hit.transform);
    int status;
    {
        Zemble::ScriptCallScope call;
        status = lua_pcall(L, 6, 1, 0);
    }
    if (status != 0) {
        std::string error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "error object is not a string";
        lua_settop(L, top);
        throw ZLua::LuaException(error);
    }
}

} // namespace Takrel::Bridge
