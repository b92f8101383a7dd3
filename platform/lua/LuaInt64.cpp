/*
 * Implements 64-bit integers for Lua as small userdata holding raw bits and a signedness flag.
 * Arithmetic and comparison read their operands through Operand, which turns the operation
 * unsigned as soon as one side is, and arithmetic pushes its result as a new box, so an existing
 * value is never changed. Open must have run on a state before values are pushed there, because
 * PushBits looks the metatables up by name in the registry.
 */
#include "platform/lua/LuaInt64.h"

#include <charconv>
#include <cstring>
#include <string>

#include "platform/lua/LuaStack.h"

namespace ZLua {

namespace {
struct Int64Box {
    uint64_t magic;
    uint64_t bits;
    bool isUnsigned;
};
constexpr uint64_t kMagic = 0x5a4c7561496e7431ull;
const char* const kSignedMeta = "ZLua.int64";
const char* const kUnsignedMeta = "ZLua.uint64";

// The size is tested before the magic is read, so a smaller foreign userdata is never read past
// its end. An absent argument gives null too.
Int64Box* ToBox(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(Int64Box)) return nullptr;
    auto* box = static_cast<Int64Box*>(lua_touserdata(L, index));
    return box->magic == kMagic ? box : nullptr;
}

void PushBits(lua_State* L, uint64_t bits, bool isUnsigned) {
    auto* box = static_cast<Int64Box*>(lua_newuserdata(L, sizeof(Int64Box)));
    box->magic = kMagic;
    box->bits = bits;
    box->isUnsigned = isUnsigned;
    luaL_getmetatable(L, isUnsigned ? kUnsignedMeta : kSignedMeta);
    lua_setmetatable(L, -2);
}

// An operand: a 64-bit value or a plain number. The result is unsigned when either side is.
uint64_t Operand(lua_State* L, int index, bool& isUnsigned) {
    if (Int64Box* box = ToBox(L, index)) {
        isUnsigned = isUnsigned || box->isUnsigned;
        return box->bits;
    }
    // A plain number passes through int64: the fraction is dropped and a negative keeps its two's
    // complement bits, so -1.5 beside an unsigned value counts as 2^64 - 1.
    if (lua_type(L, index) == LUA_TNUMBER) return static_cast<uint64_t>(LuaStack::ToInt64(lua_tonumber(L, index)));
    return static_cast<uint64_t>(luaL_error(L, "bad 64-bit operand (%s)", luaL_typename(L, index)));
}

// '~' stands for unary minus, which reads one operand. Sums, differences and products are computed
// on unsigned bits, where overflow wraps instead of being undefined, and the same bits serve
// signed values: the largest long plus 1 gives the smallest long.
int Arith(lua_State* L, char op) {
    bool u = false;
    uint64_t a = Operand(L, 1, u);
    uint64_t b = op == '~' ? 0 : Operand(L, 2, u);
    uint64_t r = 0;
    switch (op) {
    case '+': r = a + b; break;
    case '-': r = a - b; break;
    case '*': r = a * b; break;
    case '~': r = 0 - a; break;
    case '/':
    case '%':
        if (b == 0) return luaL_error(L, "attempt to divide by zero");
        if (u) {
            r = op == '/' ? a / b : a % b;
        } else {
            // Signed division truncates toward zero, unlike Lua's own % on numbers: long -7 / 2 is
            // -3 and -7 % 2 is -1, where plain Lua gives 1.
            auto sa = static_cast<int64_t>(a), sb = static_cast<int64_t>(b);
            if (sb == -1) r = op == '/' ? 0 - a : 0; // avoids the INT64_MIN / -1 trap
            else r = static_cast<uint64_t>(op == '/' ? sa / sb : sa % sb);
        }
        break;
    }
    PushBits(L, r, u);
    return 1;
}

int Add(lua_State* L) { return Arith(L, '+'); }
int Sub(lua_State* L) { return Arith(L, '-'); }
int Mul(lua_State* L) { return Arith(L, '*'); }
int Div(lua_State* L) { return Arith(L, '/'); }
int Mod(lua_State* L) { return Arith(L, '%'); }
int Unm(lua_State* L) { return Arith(L, '~'); }

// how is 0 for equal, 1 for less and 2 for less or equal. A mixed pair compares as unsigned, so
// long -1 equals ulong 2^64 - 1 and is not less than ulong 1.
int Compare(lua_State* L, int how) {
    bool u = false;
    uint64_t a = Operand(L, 1, u);
    uint64_t b = Operand(L, 2, u);
    bool r;
    if (how == 0) r = a == b;
    else if (u) r = how == 1 ? a < b : a <= b;
    else r = how == 1 ? static_cast<int64_t>(a) < static_cast<int64_t>(b) : static_cast<int64_t>(a) <= static_cast<int64_t>(b);
    lua_pushboolean(L, r);
    return 1;
}
int Eq(lua_State* L) { return Compare(L, 0); }
int Lt(lua_State* L) { return Compare(L, 1); }
int Le(lua_State* L) { return Compare(L, 2); }

int ToString(lua_State* L) {
    Int64Box* box = ToBox(L, 1);
    if (!box) return 0;
    std::string text = box->isUnsigned ? std::to_string(box->bits) : std::to_string(static_cast<int64_t>(box->bits));
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int New(lua_State* L, bool isUnsigned) {
    int t = lua_type(L, 1);
    uint64_t bits = 0;
    if (t == LUA_TNUMBER) {
        double d = lua_tonumber(L, 1);
        bits = isUnsigned ? LuaStack::ToUInt64(d) : static_cast<uint64_t>(LuaStack::ToInt64(d));
    } else if (t == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L, 1, &n);
        std::from_chars_result res{};
        if (isUnsigned) {
            res = std::from_chars(s, s + n, bits);
        } else {
            int64_t v = 0;
            res = std::from_chars(s, s + n, v);
            bits = static_cast<uint64_t>(v);
        }
        // The whole text must be one decimal number in range: "12x", " 5" and "+5" fail, and so
        // does "-1" for the unsigned type.
        if (res.ec != std::errc() || res.ptr != s + n) return luaL_error(L, "bad 64-bit integer text '%s'", s);
    } else if (Int64Box* box = ToBox(L, 1)) {
        // Copying from the other signedness reinterprets the bits: int64.new of ulong 2^64 - 1 is
        // -1.
        bits = box->bits;
    } else if (t != LUA_TNONE && t != LUA_TNIL) {
        return luaL_error(L, "bad argument #1 to 'new' (number expected, got %s)", luaL_typename(L, 1));
    }
    // No argument or nil leaves bits at 0.
    PushBits(L, bits, isUnsigned);
    return 1;
}
int NewSigned(lua_State* L) { return New(L, false); }
int NewUnsigned(lua_State* L) { return New(L, true); }

int ToNumber(lua_State* L) {
    Int64Box* box = ToBox(L, 1);
    if (!box) return luaL_error(L, "bad argument #1 to 'tonumber' (long expected, got %s)", luaL_typename(L, 1));
    // A double holds integers exactly up to 2^53; beyond that low digits are rounded, so 2^53 + 1
    // comes back as 2^53.
    lua_pushnumber(L, box->isUnsigned ? static_cast<double>(box->bits) : static_cast<double>(static_cast<int64_t>(box->bits)));
    return 1;
}

void MakeMeta(lua_State* L, const char* name) {
    luaL_newmetatable(L, name);
    const luaL_Reg methods[] = {{"__add", Add}, {"__sub", Sub}, {"__mul", Mul}, {"__div", Div}, {"__mod", Mod},
                                {"__unm", Unm}, {"__eq", Eq}, {"__lt", Lt}, {"__le", Le}, {"__tostring", ToString},
                                {nullptr, nullptr}};
    luaL_register(L, nullptr, methods);
    lua_newtable(L);
    lua_pushcfunction(L, ToNumber);
    lua_setfield(L, -2, "tonumber");
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
}
} // namespace

void LuaInt64::Open(lua_State* L) {
    MakeMeta(L, kSignedMeta);
    MakeMeta(L, kUnsignedMeta);
    // The two metatables share one __eq value so that LuaJIT compares a long with a ulong.
    luaL_getmetatable(L, kSignedMeta);
    luaL_getmetatable(L, kUnsignedMeta);
    lua_getfield(L, -2, "__eq");
    lua_setfield(L, -2, "__eq");
    // Lua 5.1 orders two userdata with different metatables only when both hold the very same
    // metamethod value, and the two MakeMeta calls made separate closures.
    lua_getfield(L, -2, "__lt");
    lua_setfield(L, -2, "__lt");
    lua_getfield(L, -2, "__le");
    lua_setfield(L, -2, "__le");
    lua_pop(L, 2);
    const luaL_Reg signedLib[] = {{"new", NewSigned}, {"tonumber", ToNumber}, {nullptr, nullptr}};
    luaL_register(L, "int64", signedLib);
    lua_pop(L, 1);
    const luaL_Reg unsignedLib[] = {{"new", NewUnsigned}, {"tonumber", ToNumber}, {nullptr, nullptr}};
    luaL_register(L, "uint64", unsignedLib);
    lua_pop(L, 1);
}

void LuaInt64::Push(lua_State* L, int64_t value) { PushBits(L, static_cast<uint64_t>(value), false); }
void LuaInt64::PushUnsigned(lua_State* L, uint64_t value) { PushBits(L, value, true); }
bool LuaInt64::IsInt64(lua_State* L, int index) { return ToBox(L, index) != nullptr; }
bool LuaInt64::IsUnsigned(lua_State* L, int index) {
    Int64Box* box = ToBox(L, index);
    return box && box->isUnsigned;
}
// A value that is no box gives 0, the same as a real zero; IsInt64 tells them apart.
uint64_t LuaInt64::Bits(lua_State* L, int index) {
    Int64Box* box = ToBox(L, index);
    return box ? box->bits : 0;
}

} // namespace ZLua
