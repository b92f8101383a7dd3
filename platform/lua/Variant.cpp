#include "platform/lua/Variant.h"

#include "platform/lua/LuaInt64.h"

namespace ZLua {

Variant Variant::FromInt64(int64_t v) {
    Variant out;
    out.kind_ = Kind::Int64;
    out.bits_ = static_cast<uint64_t>(v);
    return out;
}

Variant Variant::FromUInt64(uint64_t v) {
    Variant out;
    out.kind_ = Kind::UInt64;
    out.bits_ = v;
    return out;
}

Variant Variant::Read(lua_State* L, int index) {
    Variant out;
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: break;
    case LUA_TBOOLEAN: out = Variant(lua_toboolean(L, index) != 0); break;
    case LUA_TNUMBER: out = Variant(static_cast<double>(lua_tonumber(L, index))); break;
    case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        out = Variant(std::string(s, n));
        break;
    }
    case LUA_TFUNCTION:
        out.kind_ = Kind::Function;
        out.ref_ = std::make_shared<LuaFunction>(L, index);
        break;
    case LUA_TTABLE:
        out.kind_ = Kind::Table;
        out.ref_ = std::make_shared<LuaTable>(L, index);
        break;
    case LUA_TUSERDATA:
        if (LuaInt64::IsInt64(L, index)) {
            out.kind_ = LuaInt64::IsUnsigned(L, index) ? Kind::UInt64 : Kind::Int64;
            out.bits_ = LuaInt64::Bits(L, index);
            break;
        }
        out.kind_ = Kind::Other;
        if (ObjectBox* box = LuaStack::ToBox(L, index)) {
            out.kind_ = Kind::HostValue;
            out.cls_ = box->cls;
            out.object_ = box->Object();
        }
        out.ref_ = std::make_shared<LuaRef>(L, index);
        break;
    default:
        out.kind_ = Kind::Other;
        out.ref_ = std::make_shared<LuaRef>(L, index);
        break;
    }
    return out;
}

void Variant::Push(lua_State* L) const {
    switch (kind_) {
    case Kind::Nil: lua_pushnil(L); break;
    case Kind::Boolean: lua_pushboolean(L, boolean_); break;
    case Kind::Number: lua_pushnumber(L, number_); break;
    case Kind::String: lua_pushlstring(L, text_.data(), text_.size()); break;
    case Kind::Int64: LuaInt64::Push(L, static_cast<int64_t>(bits_)); break;
    case Kind::UInt64: LuaInt64::PushUnsigned(L, bits_); break;
    default:
        if (ref_) ref_->Push(L);
        else lua_pushnil(L);
        break;
    }
}

} // namespace ZLua
