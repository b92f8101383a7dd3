#include "scripting/bindings/LuaUInt64Wrap.h"

#include <cstdint>
#include <string>
#include <vector>

#include "boot/LuaUInt64.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(LuaUInt64Wrap);

namespace {

// An unsigned 64-bit value travels as 8 bytes, least significant first: a host byte array
// or a Lua string (the host refuses fewer than 8 bytes).
using Bytes = std::vector<std::uint8_t>;

Bytes And(Bytes a, Bytes b) { return LuaUInt64::And(a, b); }
Bytes Or(Bytes a, Bytes b) { return LuaUInt64::Or(a, b); }
Bytes Xor(Bytes a, Bytes b) { return LuaUInt64::Xor(a, b); }
double ToDouble(Bytes bytes) { return LuaUInt64::ToDouble(bytes); }
std::uint64_t BytesToUInt64(Bytes bytes) { return LuaUInt64::BytesToUInt64(bytes); }

// Computed here and pushed as plain Lua numbers (doubles).
double RShift(std::int64_t value, int count) { return static_cast<double>(LuaUInt64::RShift(value, count)); }
double LShift(std::int64_t value, int count) { return static_cast<double>(LuaUInt64::LShift(value, count)); }
double DAnd(std::int64_t a, std::int64_t b) { return static_cast<double>(LuaUInt64::DAnd(a, b)); }
double LongLongToLuaNumber(std::uint32_t high, std::uint32_t low) {
    const std::uint64_t bits = (static_cast<std::uint64_t>(high) << 32) | low;
    return static_cast<double>(static_cast<std::int64_t>(bits));
}

// One value: 8 bytes give their decimal text; a LuaUInt64 object gives its text form.
int ToString(lua_State* L) {
    using ZLua::StackTraits;
    if (lua_gettop(L) == 1) {
        if (lua_type(L, 1) == LUA_TSTRING || (StackTraits<Bytes>::Test(L, 1) && !lua_isnil(L, 1))) {
            const std::string text = LuaUInt64::ToString(StackTraits<Bytes>::Check(L, 1));
            ZLua::LuaStack::PushString(L, text);
            return 1;
        }
        ZLua::ObjectBox* box = ZLua::LuaStack::ToBox(L, 1);
        if (box && ZLua::LuaStack::TestObject(L, 1, ZLua::TypeIdOf<LuaUInt64>())) {
            if (!luaL_callmeta(L, 1, "__tostring")) lua_pushnil(L);
            return 1;
        }
    }
    ZLua::LuaStack::ThrowInvalidMethod(L, "LuaUInt64", "ToString");
}

} // namespace

void LuaUInt64Wrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<LuaUInt64>(state, "LuaUInt64")
        .Method<&LuaUInt64::Make>("Make")
        .Method<&RShift>("RShift")
        .Method<&LShift>("LShift")
        .Method<&DAnd>("DAnd")
        .Method<&LuaUInt64::FromString>("FromString")
        .Method<&And>("And")
        .Method<&Or>("Or")
        .Method<&Xor>("Xor")
        .Method<&LuaUInt64::FromDouble>("FromDouble")
        .Method<&ToDouble>("ToDouble")
        .Function<&ToString>("ToString")
        .Method<&LuaUInt64::UInt64ToBytes>("UInt64ToBytes")
        .Method<&BytesToUInt64>("BytesToUInt64")
        .Method<&LongLongToLuaNumber>("LongLongToLuaNumber")
        .Constructors<Ctor<>>()
        .End();
}
