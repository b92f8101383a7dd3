#pragma once
// Checks, reads and pushes of plain values on the Lua stack, and the layer's error texts.
// Checks raise host exceptions (LuaException for argument errors) so every failure of a bridge
// leaves through the bridge guard; nothing here raises a Lua error directly.
#include <lua.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lua/HostTypes.h"

namespace ZLua {

struct ObjectBox;

class LuaStack {
public:
    // ---- error texts ----
    // "bad argument #2 to 'Foo' (number expected, got string)".
    [[noreturn]] static void ThrowArgError(lua_State* L, int arg, std::string_view expected, std::string_view got);
    [[noreturn]] static void ThrowTypeError(lua_State* L, int arg, std::string_view expected);
    // "no overload for method takes '{0}' arguments"
    static std::string CountText(int count);
    [[noreturn]] static void ThrowCount(lua_State* L);
    static void CheckArgCount(lua_State* L, int expected) {
        if (lua_gettop(L) != expected) ThrowCount(L);
    }
    // "invalid arguments to method: Full.Name.Member", with the Lua traceback appended.
    [[noreturn]] static void ThrowInvalidMethod(lua_State* L, std::string_view fullName, std::string_view member);
    // "invalid arguments to ctor method: Full.Name.New", with the traceback.
    [[noreturn]] static void ThrowInvalidCtor(lua_State* L, std::string_view fullName);
    // The event text of a setter given something other than an event object, with the traceback.
    [[noreturn]] static void ThrowEventError(lua_State* L, std::string_view fullName, std::string_view eventName);
    // Passes text through the traceback function (level 1); the bare text when that fails.
    static std::string WithTraceback(lua_State* L, std::string_view text);
    // The host's null-reference text.
    static const char* NullReferenceText();
    [[noreturn]] static void ThrowNullReference();
    // "attempt to index {name} on a nil value"
    static std::string NilIndexText(std::string_view member);

    // The Lua type name, or the host class name for a host value; "no value" past the top.
    static std::string TypeNameAt(lua_State* L, int index);

    // ---- numbers ----
    // One C API call for the usual case: only a zero needs telling apart from a non-number.
    static double CheckNumber(lua_State* L, int index) {
        double value = lua_tonumber(L, index);
        if (value != 0 || lua_isnumber(L, index)) return value;
        ThrowTypeError(L, index, "number");
    }
    static double ToNumber(lua_State* L, int index) { return lua_tonumber(L, index); } // unchecked: 0 otherwise
    // Truncation toward zero. NaN gives 0; values past the range give its nearest end.
    static int32_t ToInt32(double value);
    // Negative values as the signed 32-bit bit pattern, others truncated and clamped to 32 bits.
    static uint32_t ToUInt32(double value);
    static int64_t ToInt64(double value);
    static uint64_t ToUInt64(double value);
    // Nearest float; past the float range gives the infinity of that sign.
    static float ToFloat(double value);
    // A number for an integer parameter: truncated toward zero, it must lie in [low, high]
    // (bounds given as doubles, high exclusive); NaN, an infinity or a value past the range is
    // the argument error naming the range ("number in -2147483648..2147483647 expected, got
    // 1e+300"), so no out-of-range float-to-integer conversion is ever made.
    static double CheckIntegral(lua_State* L, int index, double value, double low, double highExclusive);
    [[noreturn]] static void ThrowRangeError(lua_State* L, int index, double value, double low, double highExclusive);
    // int: -2^31 .. 2^31-1; uint: -2^31 .. 2^32-1 (a negative number wraps modulo 2^32).
    static int32_t CheckInt32(lua_State* L, int index) {
        return static_cast<int32_t>(CheckIntegral(L, index, CheckNumber(L, index), -2147483648.0, 2147483648.0));
    }
    static uint32_t CheckUInt32(lua_State* L, int index) {
        return static_cast<uint32_t>(static_cast<int64_t>(CheckIntegral(L, index, CheckNumber(L, index), -2147483648.0, 4294967296.0)));
    }
    static float CheckFloat(lua_State* L, int index) { return ToFloat(CheckNumber(L, index)); }
    // 64-bit values: a number or the layer's 64-bit value ("long" / "ulong" otherwise). A number
    // must be finite and inside the type's range (ulong: negatives down to -2^63 wrap).
    static int64_t CheckInt64(lua_State* L, int index);
    static uint64_t CheckUInt64(lua_State* L, int index);

    // ---- booleans ----
    static bool CheckBoolean(lua_State* L, int index);       // a boolean only
    static bool CheckBooleanOrNil(lua_State* L, int index);  // a boolean, or nil as false
    static bool ToBoolean(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }

    // ---- strings ----
    // A string, a number (its text) or nil (null).
    static std::optional<std::string> CheckNullableString(lua_State* L, int index);
    static std::string CheckString(lua_State* L, int index) { return CheckNullableString(L, index).value_or(std::string()); }
    // The same, as a view into the Lua string (valid while the value stays on the stack).
    static std::string_view CheckStringView(lua_State* L, int index);
    static bool IsStringLike(lua_State* L, int index);
    static void PushString(lua_State* L, std::string_view text) { lua_pushlstring(L, text.data(), text.size()); }
    // Bytes of a message buffer as one Lua string ("string length overflow" past 2^31 - 256).
    static void PushBuffer(lua_State* L, const void* data, size_t length);

    // ---- Lua functions and tables (raising) ----
    static void CheckFunctionOrNil(lua_State* L, int index);
    static void CheckTableOrNil(lua_State* L, int index);

    // ---- host values ----
    // The box at index, or null for anything that is not a host value.
    static ObjectBox* ToBox(lua_State* L, int index);
    // Typed read: nil gives null; a host object of the type or derived from it gives the object
    // as the type's pointer; anything else raises the argument error.
    static void* CheckObject(lua_State* L, int index, TypeId type);
    // Non-raising test: nil or a host value of the type (or derived).
    static bool TestObject(lua_State* L, int index, TypeId type);
    // Plain read: any host object's box, unchecked; null for anything else.
    static ObjectBox* ToObjectBox(lua_State* L, int index) { return ToBox(L, index); }
};

} // namespace ZLua
