/*
 * Reads and checks Lua stack values for host code, converts numbers within explicit limits and
 * builds the error texts. Failed checks throw host exceptions rather than raising Lua errors, and
 * those about an argument meet in ThrowArgError, which names the running function. Object reads go
 * from the userdata's box to its class, then to a pointer of the type asked for. Helpers that push
 * temporaries take them off again before they return.
 */
#include "platform/lua/LuaStack.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/lua/HostObjects.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaInt64.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/ObjectBox.h"

namespace ZLua {

namespace {
// Level 0 is the function running now. The "f" option leaves that function on the stack, as the
// key for the lookup of registered names, so both ways out must pop it.
std::string FunctionName(lua_State* L) {
    lua_Debug ar;
    if (!lua_getstack(L, 0, &ar)) return "?";
    if (lua_getinfo(L, "nf", &ar) && ar.name) {
        lua_pop(L, 1);
        return ar.name;
    }
    // No name at the call site: the name the function was registered under.
    std::string name = "?";
    lua_getfield(L, LUA_REGISTRYINDEX, "zlua.functionNames");
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, -2);
        lua_rawget(L, -2);
        if (lua_type(L, -1) == LUA_TSTRING) name = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    return name;
}
} // namespace

void LuaStack::ThrowArgError(lua_State* L, int arg, std::string_view expected, std::string_view got) {
    std::string text = "bad argument #" + std::to_string(arg) + " to '" + FunctionName(L) + "' (";
    text.append(expected).append(" expected, got ").append(got).append(")");
    throw LuaException(text);
}

void LuaStack::ThrowTypeError(lua_State* L, int arg, std::string_view expected) {
    ThrowArgError(L, arg, expected, TypeNameAt(L, arg));
}

std::string LuaStack::CountText(int count) {
    return "no overload for method takes '" + std::to_string(count) + "' arguments";
}

// The whole stack is counted, so a self argument passed by the caller is part of the number.
void LuaStack::ThrowCount(lua_State* L) { throw LuaException(CountText(lua_gettop(L))); }

std::string LuaStack::WithTraceback(lua_State* L, std::string_view text) {
    LuaState* state = LuaState::Get(L);
    int top = lua_gettop(L);
    if (state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, state->TracebackRef());
    } else {
        lua_getglobal(L, "debug");
        if (lua_istable(L, -1)) lua_getfield(L, -1, "traceback");
        else lua_pushnil(L);
        // Removes the debug table from under the result, so that one value is left on top in both
        // branches.
        lua_remove(L, -2);
    }
    if (!lua_isfunction(L, -1)) {
        lua_settop(L, top);
        return std::string(text);
    }
    lua_pushlstring(L, text.data(), text.size());
    lua_pushinteger(L, 1);
    // Starts as the plain text, so a failing traceback still returns the message.
    std::string out(text);
    if (lua_pcall(L, 2, 1, 0) == 0 && lua_isstring(L, -1)) {
        size_t n = 0;
        const char* s = lua_tolstring(L, -1, &n);
        out.assign(s, n);
    }
    lua_settop(L, top);
    return out;
}

void LuaStack::ThrowInvalidMethod(lua_State* L, std::string_view fullName, std::string_view member) {
    std::string text = "invalid arguments to method: ";
    text.append(fullName).append(".").append(member);
    throw LuaException(WithTraceback(L, text));
}

void LuaStack::ThrowInvalidCtor(lua_State* L, std::string_view fullName) {
    std::string text = "invalid arguments to ctor method: ";
    text.append(fullName).append(".New");
    throw LuaException(WithTraceback(L, text));
}

void LuaStack::ThrowEventError(lua_State* L, std::string_view fullName, std::string_view eventName) {
    std::string text = "The event '";
    text.append(fullName).append(".").append(eventName);
    text.append("' can only appear on the left hand side of += or -= when used outside of the type '");
    text.append(fullName).append("'");
    throw LuaException(WithTraceback(L, text));
}

const char* LuaStack::NullReferenceText() { return "Object reference not set to an instance of an object"; }

void LuaStack::ThrowNullReference() { throw Zemble::NullReferenceException(NullReferenceText()); }

std::string LuaStack::NilIndexText(std::string_view member) {
    std::string text = "attempt to index ";
    text.append(member).append(" on a nil value");
    return text;
}

std::string LuaStack::TypeNameAt(lua_State* L, int index) {
    int t = lua_type(L, index);
    if (t == LUA_TNONE) return "no value";
    if (t == LUA_TUSERDATA) {
        // Host objects report their class name and 64-bit values "long" or "ulong", so a message
        // says more than "userdata".
        if (ObjectBox* box = ToBox(L, index)) return box->cls ? box->cls->fullName : "userdata";
        if (LuaInt64::IsInt64(L, index)) return LuaInt64::IsUnsigned(L, index) ? "ulong" : "long";
    }
    return lua_typename(L, t);
}

// Limits are tested before the cast, since casting an out-of-range double is undefined in C++. The
// fraction is dropped: -2.9 gives -2, while 3e9 gives 2147483647.
int32_t LuaStack::ToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

uint32_t LuaStack::ToUInt32(double value) {
    if (std::isnan(value)) return 0;
    // Negatives wrap through int32: -1 gives 4294967295, and anything below -2^31 stops at
    // 2147483648.
    if (value < 0) return static_cast<uint32_t>(ToInt32(value));
    if (value >= 4294967295.0) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

int64_t LuaStack::ToInt64(double value) {
    if (std::isnan(value)) return 0;
    // As a double this literal is 2^63, one past the largest int64, so >= catches it; the next
    // smaller double casts without overflow.
    if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

uint64_t LuaStack::ToUInt64(double value) {
    if (std::isnan(value)) return 0;
    // Wraps like the 32-bit form: -1 gives 2^64 - 1.
    if (value < 0) return static_cast<uint64_t>(ToInt64(value));
    if (value >= 18446744073709551615.0) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}

float LuaStack::ToFloat(double value) {
    constexpr double maxFloat = static_cast<double>(std::numeric_limits<float>::max());
    // Finite values beyond the float range become infinities by sign, 1e39 giving +infinity,
    // instead of relying on an out-of-range cast. NaN and infinities go through the plain cast.
    if (std::isfinite(value) && std::fabs(value) > maxFloat) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

// Truncates first and then tests, so with bounds 0 and 256 the values -0.5 and 255.9 pass as 0 and
// 255, while 256 throws. The top is exclusive because a limit such as 2^63 - 1 has no exact
// double, whereas 2^63 does.
double LuaStack::CheckIntegral(lua_State* L, int index, double value, double low, double highExclusive) {
    // NaN fails both comparisons.
    const double whole = std::trunc(value);
    if (whole >= low && whole < highExclusive) return whole;
    ThrowRangeError(L, index, value, low, highExclusive);
}

// Bounds 0 and 256 with the value 300 read "number in 0..255 expected, got 300".
void LuaStack::ThrowRangeError(lua_State* L, int index, double value, double low, double highExclusive) {
    char range[96];
    // The inclusive top: exact for every bound used (powers of two up to 2^64).
    const long double top = static_cast<long double>(highExclusive) - 1.0L;
    std::snprintf(range, sizeof range, "number in %.0f..%.0Lf", low, top);
    // As Lua prints numbers (every NaN as "nan").
    char got[48];
    if (std::isnan(value)) std::snprintf(got, sizeof got, "nan");
    else std::snprintf(got, sizeof got, "%.14g", value);
    ThrowArgError(L, index, range, got);
}

int64_t LuaStack::CheckInt64(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TNUMBER) {
        return static_cast<int64_t>(CheckIntegral(L, index, lua_tonumber(L, index), -9223372036854775808.0, 9223372036854775808.0));
    }
    // Either signedness is taken by its bits: ulong 2^64 - 1 reads as -1.
    if (LuaInt64::IsInt64(L, index)) return static_cast<int64_t>(LuaInt64::Bits(L, index));
    ThrowTypeError(L, index, "long");
}

uint64_t LuaStack::CheckUInt64(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TNUMBER) {
        // The low bound admits negatives down to -2^63, which wrap: -1 gives 2^64 - 1. They are
        // cast through int64 because a negative double cast straight to unsigned is undefined.
        const double whole = CheckIntegral(L, index, lua_tonumber(L, index), -9223372036854775808.0, 18446744073709551616.0);
        return whole < 0 ? static_cast<uint64_t>(static_cast<int64_t>(whole)) : static_cast<uint64_t>(whole);
    }
    if (LuaInt64::IsInt64(L, index)) return LuaInt64::Bits(L, index);
    ThrowTypeError(L, index, "ulong");
}

bool LuaStack::CheckBoolean(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TBOOLEAN) return lua_toboolean(L, index) != 0;
    ThrowTypeError(L, index, "boolean");
}

bool LuaStack::CheckBooleanOrNil(lua_State* L, int index) {
    int t = lua_type(L, index);
    if (t == LUA_TBOOLEAN) return lua_toboolean(L, index) != 0;
    // Nil reads as false, but an absent argument still throws.
    if (t == LUA_TNIL) return false;
    ThrowTypeError(L, index, "boolean");
}

bool LuaStack::IsStringLike(lua_State* L, int index) {
    int t = lua_type(L, index);
    return t == LUA_TSTRING || t == LUA_TNUMBER;
}

// Nil or an absent argument gives no value, which stays distinct from an empty string. Lengths
// come from Lua, so text with embedded zero bytes is kept whole.
std::optional<std::string> LuaStack::CheckNullableString(lua_State* L, int index) {
    int t = lua_type(L, index);
    if (t == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        return std::string(s, n);
    }
    if (t == LUA_TNUMBER) {
        // Convert a copy: converting in place would change the caller's argument.
        lua_pushvalue(L, index);
        size_t n = 0;
        const char* s = lua_tolstring(L, -1, &n);
        std::string text(s, n);
        lua_pop(L, 1);
        return text;
    }
    if (t == LUA_TNIL || t == LUA_TNONE) return std::nullopt;
    ThrowTypeError(L, index, "string");
}

// The view points into Lua's own memory and is valid only while the string stays in its slot; once
// it is popped or replaced, the collector may free the text. Nil and an absent argument give an
// empty view, just as an empty string does.
std::string_view LuaStack::CheckStringView(lua_State* L, int index) {
    int t = lua_type(L, index);
    if (t == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        return std::string_view(s, n);
    }
    if (t == LUA_TNUMBER) {
        // The bridge's own argument slot becomes the number's text, which keeps the view valid;
        // the caller's value is untouched (arguments are copies in the C frame).
        lua_pushvalue(L, index);
        lua_tostring(L, -1);
        // index must be positive here: after the push a negative index would name another slot.
        lua_replace(L, index);
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        return std::string_view(s, n);
    }
    if (t == LUA_TNIL || t == LUA_TNONE) return {};
    ThrowTypeError(L, index, "string");
}

void LuaStack::PushBuffer(lua_State* L, const void* data, size_t length) {
    if (length >= 2147483392u) throw LuaException("string length overflow");
    lua_pushlstring(L, static_cast<const char*>(data), length);
}

// An absent argument is an error here, unlike nil.
void LuaStack::CheckFunctionOrNil(lua_State* L, int index) {
    int t = lua_type(L, index);
    if (t != LUA_TFUNCTION && t != LUA_TNIL) ThrowTypeError(L, index, "function");
}

void LuaStack::CheckTableOrNil(lua_State* L, int index) {
    int t = lua_type(L, index);
    if (t != LUA_TTABLE && t != LUA_TNIL) ThrowTypeError(L, index, "table");
}

namespace {
// ToBox for a value already known to be a full userdata.
ObjectBox* UserdataBox(lua_State* L, int index) {
    // The size comes first: a block of another size may be too short to read the magic from.
    if (lua_objlen(L, index) != sizeof(ObjectBox)) return nullptr;
    auto* box = static_cast<ObjectBox*>(lua_touserdata(L, index));
    return box->magic == ObjectBox::kMagic ? box : nullptr;
}
} // namespace

ObjectBox* LuaStack::ToBox(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
    return UserdataBox(L, index);
}

// Nil and an absent argument read as a null object. Refine runs only after the plain class test
// fails, and box->cls is read again afterwards because it may have changed, so the second test and
// the error text both use the class the handle ended up with.
void* LuaStack::CheckObject(lua_State* L, int index, TypeId type) {
    int t = lua_type(L, index);
    if (t == LUA_TNIL || t == LUA_TNONE) return nullptr;
    // Every object read (arguments, delegate results) comes here: the type is asked once.
    ObjectBox* box = t == LUA_TUSERDATA ? UserdataBox(L, index) : nullptr;
    if (!box) ThrowArgError(L, index, HostTypes::DisplayName(type), TypeNameAt(L, index));
    // Most often the object is of the very class asked for: no walk up its bases.
    if (box->cls->type == type) return box->Object();
    // A handle made before its object's own class was bound takes that class first.
    if (!IsA(box->cls, type) && !(HostObjects::Refine(L, index) && IsA(box->cls, type)))
        ThrowArgError(L, index, HostTypes::DisplayName(type), box->cls->fullName);
    return CastBox(box, type);
}

// Answers without throwing. An absent argument fails here, although CheckObject reads it as null.
bool LuaStack::TestObject(lua_State* L, int index, TypeId type) {
    int t = lua_type(L, index);
    if (t == LUA_TNIL) return true;
    ObjectBox* box = ToBox(L, index);
    return box && (IsA(box->cls, type) || (HostObjects::Refine(L, index) && IsA(box->cls, type)));
}

} // namespace ZLua
