/*
 * Fixes how values change as they pass between Lua and the host: what each parameter kind accepts,
 * how numbers are narrowed, and what Lua value each returned kind becomes. Most tests are tables
 * of Lua expressions whose printed result, or complete error message, is compared with the
 * expected text. Probe functions stand at the border, one for each kind, and report what arrived.
 * Arrays and raw host pointers are pushed from C++ and placed in Lua globals, so the same script
 * code can be run on them.
 */
#include <gmock/gmock.h>

#include "support/LuaFixture.h"
#include "TestBindings.h"
#include "platform/engine/base/HostGeneration.h"
#include "platform/lua/HostObjects.h"

namespace ZLuaTest {
namespace {

class Conversions : public LuaFixture {
protected:
    // The bindings must be in the state before any expression names Probe, Counter or an enum.
    void SetUp() override {
        LuaFixture::SetUp();
        RegisterTestBindings(*state);
    }
};

// A row holds either the text of a value or a full message with its "error: " prefix, including
// the member name and argument position.
struct Case {
    const char* expression;
    const char* expected;
};

// (value, parameter kind) -> what the host received, or the exact error.
TEST_F(Conversions, ArgumentsFollowTheConventionTables) {
    // Nil splits the kinds. Objects, strings, lists, functions and delegates take it as null or
    // empty, while Int and Bool refuse it by type and Enum and Value raise the null-reference
    // error. Str puts brackets round its text, so [a] cannot be mistaken for null. Float(0.1) no
    // longer equals 0.1 because it was rounded to float on the way. Rest counts a nil in the
    // middle: six values after 'h' give h:6. An enum number without a name prints as the number,
    // such as -1.
    const Case cases[] = {
        {"Probe.Int(2.9)", "2"},
        {"Probe.Int(-2.9)", "-2"},
        {"Probe.Int(7.99)", "7"},
        {"Probe.Int(-0.5)", "0"},
        {"Probe.Int('12')", "12"},
        {"Probe.Int(0/0)", "error: bad argument #1 to 'Int' (number in -2147483648..2147483647 expected, got nan)"},
        {"Probe.Int(1e300)", "error: bad argument #1 to 'Int' (number in -2147483648..2147483647 expected, got 1e+300)"},
        {"Probe.Int(-1e300)", "error: bad argument #1 to 'Int' (number in -2147483648..2147483647 expected, got -1e+300)"},
        {"Probe.Int('x')", "error: bad argument #1 to 'Int' (number expected, got string)"},
        {"Probe.Int(nil)", "error: bad argument #1 to 'Int' (number expected, got nil)"},
        {"Probe.Int({})", "error: bad argument #1 to 'Int' (number expected, got table)"},
        {"Probe.UInt(-1)", "4294967295"},
        {"Probe.UInt(3.7)", "3"},
        {"Probe.UInt(1e20)", "error: bad argument #1 to 'UInt' (number in -2147483648..4294967295 expected, got 1e+20)"},
        {"Probe.Float(0.1) == 0.1", "false"},
        {"Probe.Float(0.5)", "0.5"},
        {"Probe.Float(1e300)", "inf"},
        {"Probe.Double(0.1)", "0.1"},
        {"Probe.Bool(true)", "true"},
        {"Probe.Bool(nil)", "error: bad argument #1 to 'Bool' (boolean expected, got nil)"},
        {"Probe.Bool(0)", "error: bad argument #1 to 'Bool' (boolean expected, got number)"},
        {"Probe.BoolOrNil(nil)", "false"},
        {"Probe.BoolOrNil(true)", "true"},
        {"Probe.BoolOrNil('yes')", "error: bad argument #1 to 'BoolOrNil' (boolean expected, got string)"},
        {"Probe.Str('a')", "[a]"},
        {"Probe.Str(5)", "[5]"},
        {"Probe.Str(nil)", "null"},
        {"Probe.Str({})", "error: bad argument #1 to 'Str' (string expected, got table)"},
        {"Probe.Str(true)", "error: bad argument #1 to 'Str' (string expected, got boolean)"},
        {"Probe.Str(Takrel and nil or AssetID.New())", "error: bad argument #1 to 'Str' (string expected, got Takrel.AssetID)"},
        {"Probe.Long(5)", "5"},
        {"Probe.Long(int64.new('-9007199254740993'))", "-9007199254740993"},
        {"Probe.Long('5')", "error: bad argument #1 to 'Long' (long expected, got string)"},
        {"Probe.ULong(uint64.new('18446744073709551615'))", "18446744073709551615"},
        {"Probe.ULong(true)", "error: bad argument #1 to 'ULong' (ulong expected, got boolean)"},
        {"Probe.Enum(QingGongState.Stop)", "5"},
        {"Probe.Enum(RoleType.Woman)", "error: bad argument #1 to 'Enum' (QingGongState expected, got RoleType)"},
        {"Probe.Enum(3)", "error: bad argument #1 to 'Enum' (QingGongState expected, got number)"},
        {"Probe.Enum(nil)", "error: Object reference not set to an instance of an object"},
        {"Probe.Obj(nil)", "null"},
        {"Probe.Obj(Dog.New())", "dog"},
        {"Probe.Obj(Zoo.Animal.New())", "animal"},
        {"Probe.Obj(AssetID.New())", "error: bad argument #1 to 'Obj' (Zoo.Animal expected, got Takrel.AssetID)"},
        {"Probe.Obj(3)", "error: bad argument #1 to 'Obj' (Zoo.Animal expected, got number)"},
        {"Probe.Bytes('abc')", "3"},
        {"Probe.Bytes(Probe.PushBytes())", "3"},
        {"Probe.Bytes(nil)", "0"},
        {"Probe.Bytes(1)", "error: bad argument #1 to 'Bytes' (string or byte[] expected, got number)"},
        {"Probe.Ints({1, 2, 3})", "6"},
        {"Probe.Ints({1, 'x'})", "error: bad argument #1 to 'Ints' (number expected, got string)"},
        {"Probe.Ints(nil)", "0"},
        {"Probe.Animals({Dog.New(), Zoo.Animal.New()})", "2"},
        {"Probe.Animals({Dog.New(), AssetID.New()})", "error: bad argument #1 to 'Animals' (Zoo.Animal expected, got Takrel.AssetID)"},
        {"Probe.Animals(1)", "error: bad argument #1 to 'Animals' (object[] or table expected, got number)"},
        {"Probe.Ints(5)", "error: bad argument #1 to 'Ints' (table expected, got number)"},
        {"Probe.Fn(print)", "function"},
        {"Probe.Fn(nil)", "none"},
        {"Probe.Fn({})", "error: bad argument #1 to 'Fn' (function expected, got table)"},
        {"Probe.Table({})", "table"},
        {"Probe.Table(print)", "error: bad argument #1 to 'Table' (table expected, got function)"},
        {"Probe.Value(AssetID.New('a', 'b')):ToString()", "a:b"},
        {"Probe.Value(nil)", "error: Object reference not set to an instance of an object"},
        {"Probe.Delegate(function(x) return x + 1 end)", "21"},
        // A delegate's number result is truncated and clamped, not refused.
        {"Probe.Delegate(function(x) return 1e300 end)", "2147483647"},
        {"Probe.Delegate(function(x) return -1/0 end)", "-2147483648"},
        {"Probe.Delegate(function(x) return 0/0 end)", "0"},
        {"Probe.Delegate(function(x) return -2.5 end)", "-2"},
        {"Probe.Rest('h')", "h:0"},
        {"Probe.Rest('h', 1, 'x', nil, {}, Dog.New(), int64.new(1))", "h:6 2 3 0 7 8 4"},
        {"Probe.Rest()", "error: no overload for method takes '0' arguments"},
        {"(function() local t = {} return rawequal(Probe.Any(t), t) end)()", "true"},
        {"(function() local d = Dog.New() return rawequal(Probe.Any(d), d) end)()", "true"},
        {"Probe.Any(2.5)", "2.5"},
        {"Probe.Any(nil) == nil", "true"},
        {"Probe.Any(uint64.new(7))", "7"},
        {"Probe.AnyAnimal(Dog.New())", "dog"},
        {"Probe.AnyAnimal(AssetID.New())", "not an animal"},
        {"(function() local f = Flags.New(); f:Set(nil); return f:Get() end)()", "false"},
        {"(function() local f = Flags.New(); f.on = nil; return f.on end)()", "false"},
        {"Flags.New():Set(1)", "error: bad argument #2 to 'Set' (boolean expected, got number)"},
        {"QingGongState.IntToEnum(3) == QingGongState.ReadyToGround", "true"},
        {"QingGongState.IntToEnum(2.9)", "Down"},
        {"QingGongState.IntToEnum(-1)", "-1"},
        {"Probe.Enum(QingGongState.IntToEnum(9))", "9"},
        {"QingGongState.IntToEnum()", "None"},
        {"QingGongState.IntToEnum('x')", "None"},
        {"rawequal(RoleType.Man, RoleType.IntToEnum(0))", "true"},
        {"Probe.Delegate(nil)", "-1"},
        {"Probe.Delegate({})", "error: bad argument #1 to 'Delegate' (std.function<int (int)> expected, got table)"},
    };
    // A mismatch does not stop the loop, and the expression is streamed so that the failing row
    // can be found.
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

// A number for an integer parameter is checked where it enters: truncated toward zero it must
// lie in the parameter type's range (unsigned types also take their signed twin's negatives,
// which wrap); NaN, the infinities and numbers past the range are refused, naming the member
// and the range. Floats take any number (past the float range: an infinity).
TEST_F(Conversions, IntegerParametersRefuseNumbersOutsideTheirRange) {
    // These prefixes stop just before the offending value; the printed value and the closing
    // parenthesis are added where a message is compared.
    const char* kInt = "(number in -2147483648..2147483647 expected, got ";
    const char* kUInt = "(number in -2147483648..4294967295 expected, got ";
    const char* kLong = "(number in -9223372036854775808..9223372036854775807 expected, got ";
    const char* kSize = "(number in -9223372036854775808..18446744073709551615 expected, got ";
    // value is Lua source, pasted unchanged into the call, so 2^31 is computed by Lua. Each other
    // field is the outcome for one probe. For -128.9 the fraction is cut first: Short gets -128,
    // Byte wraps it to 256 - 128 = 128, and UInt wraps it to 2^32 - 128 = 4294967168. Size results
    // print as rounded Lua numbers, so 2^53 shows as 9.007199254741e+15 while Long shows every
    // digit.
    struct Odd {
        const char* value;
        const char* asInt;
        const char* asUInt;
        const char* asShort;
        const char* asByte;
        const char* asLong;
        const char* asSize;
        const char* asFloat;
    };
    // nullptr: refused with the range text and the value as Lua prints it.
    const Odd odds[] = {
        {"0", "0", "0", "0", "0", "0", "0", "0"},
        {"-1", "-1", "4294967295", "-1", "255", "-1", "1.844674407371e+19", "-1"},
        {"2147483647", "2147483647", "2147483647", nullptr, nullptr, "2147483647", "2147483647", "2147483648"},
        {"-2147483648", "-2147483648", "2147483648", nullptr, nullptr, "-2147483648", "1.8446744071562e+19", "-2147483648"},
        {"2^31", nullptr, "2147483648", nullptr, nullptr, "2147483648", "2147483648", "2147483648"},
        {"2^32", nullptr, nullptr, nullptr, nullptr, "4294967296", "4294967296", "4294967296"},
        {"2^53", nullptr, nullptr, nullptr, nullptr, "9007199254740992", "9.007199254741e+15", "9.007199254741e+15"},
        {"2^63", nullptr, nullptr, nullptr, nullptr, nullptr, "9.2233720368548e+18", "9.2233720368548e+18"},
        {"2^64", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "1.844674407371e+19"},
        {"1e300", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "inf"},
        {"-1e300", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "-inf"},
        {"1/0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "inf"},
        {"-1/0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "-inf"},
        {"0/0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "nan"},
        {"32767.5", "32767", "32767", "32767", nullptr, "32767", "32767", "32767.5"},
        {"-32768", "-32768", "4294934528", "-32768", nullptr, "-32768", "1.844674407371e+19", "-32768"},
        {"-128.9", "-128", "4294967168", "-128", "128", "-128", "1.844674407371e+19", "-128.89999389648"},
    };
    // Ties each probe to its range text and, through a pointer to member, to its column in Odd. A
    // new kind needs a field there, a value in each row and an entry here.
    const struct {
        const char* probe;
        const char* range;
        const char* Odd::*expected;
    } kinds[] = {
        {"Int", kInt, &Odd::asInt},
        {"UInt", kUInt, &Odd::asUInt},
        {"Short", "(number in -32768..32767 expected, got ", &Odd::asShort},
        {"Byte", "(number in -128..255 expected, got ", &Odd::asByte},
        {"Long", kLong, &Odd::asLong},
        {"Size", kSize, &Odd::asSize},
        {"Float", "", &Odd::asFloat},
    };
    // Every probe is run with every odd value, and the calls are built as text, for example
    // Probe.Short(2^31).
    for (const auto& kind : kinds) {
        for (const auto& odd : odds) {
            const std::string call = std::string("Probe.") + kind.probe + "(" + odd.value + ")";
            const std::string got = Eval(call);
            // odd.*kind.expected picks the column for this probe; a null pointer there selects the
            // refusal branch.
            if (const char* expected = odd.*kind.expected) {
                EXPECT_EQ(got, expected) << call;
            } else {
                // Lua prints the value itself, so the expected message has the same format as the
                // real one: 2^31 becomes 2147483648 and 1e300 becomes 1e+300.
                std::string printed = Eval(odd.value);
                // The sign shown for a NaN depends on the platform, but the message always reads
                // nan, so the sign is dropped before comparing.
                if (printed == "-nan") printed = "nan";
                EXPECT_EQ(got, std::string("error: bad argument #1 to '") + kind.probe + "' " + kind.range + printed + ")") << call;
            }
        }
    }
    // The same check for a member, a setter (named by the variable), a list element and a
    // hand-written bridge's read; the enum's IntToEnum stays unchecked (any number, 0 for none).
    EXPECT_EQ(Eval("Counter.New():Add(1, 0/0)"), std::string("error: bad argument #3 to 'Add' ") + kInt + "nan)");
    // The object is argument #1 of a setter, so the assigned value is reported as #2, under the
    // variable's name.
    EXPECT_EQ(Eval("(function() local c = Counter.New(); c.Value = 1e300 end)()"),
              std::string("error: bad argument #2 to 'Value' ") + kInt + "1e+300)");
    // A bad element is reported against the list's own position, #1, and not by its index. The
    // value 2^40 prints as 1099511627776.
    EXPECT_EQ(Eval("Probe.Ints({1, 2^40})"), std::string("error: bad argument #1 to 'Ints' ") + kInt + "1099511627776)");
    // An enum parameter takes no numbers at all, so NaN fails here by type and no range is
    // mentioned.
    EXPECT_EQ(Eval("Probe.Enum(0/0)"), "error: bad argument #1 to 'Enum' (QingGongState expected, got number)");
    EXPECT_EQ(Eval("QingGongState.IntToEnum(0/0)"), "None");
    // The largest signed 64-bit value gets through when it arrives as an int64. A Lua number
    // cannot hold it exactly: it rounds up to 2^63, which the table above shows being refused.
    EXPECT_EQ(Eval("Probe.Long(int64.new('9223372036854775807'))"), "9223372036854775807");
}

TEST_F(Conversions, PushesGiveTheLuaValueOfEachKind) {
    // Each push of a struct makes a new value, so two PushValue results are unequal, while two
    // pushes of the opaque object give the very same one. Byte arrays are indexed from 0: with
    // length 3, index 2 is the last and 3 is an error. The doubled backslash leaves an escape for
    // Lua to read, and the buffer must keep its zero byte and its full length of 3.
    const Case cases[] = {
        {"Probe.PushInt()", "-7"},
        {"Probe.PushFloat()", "0.5"},
        {"Probe.PushString()", "text"},
        {"Probe.PushNullString() == nil", "true"},
        {"Probe.PushLong()", "-9007199254740993"},
        {"Probe.PushULong()", "18446744073709551615"},
        {"Probe.PushEnum() == QingGongState.Down", "true"},
        {"Probe.PushEnum()", "Down"},
        {"type(Probe.PushEnum())", "userdata"},
        {"Probe.PushValue().AssetName", "main"},
        {"Probe.PushValue() == Probe.PushValue()", "false"},
        {"Probe.PushInterface():Legs()", "4"},
        {"Probe.PushInterface():Sound()", "woof"},
        {"type(Probe.PushBytes())", "userdata"},
        {"Probe.PushBytes()[0] + Probe.PushBytes()[2]", "4"},
        {"#Probe.PushBytes() .. ' ' .. Probe.PushBytes().Length", "3 3"},
        {"Probe.PushBytes()[3]", "error: Index was outside the bounds of the array."},
        {"(function() local b = Probe.PushBytes(); b[1] = 9; return Probe.Bytes(b) .. ' ' .. b[1] end)()", "3 9"},
        {"#Probe.PushBuffer()", "3"},
        {"Probe.PushBuffer() == 'a\\0b'", "true"},
        {"Probe.PushNullObject() == nil", "true"},
        {"Probe.TakeOpaque(Probe.PushOpaque())", "11"},
        {"rawequal(Probe.PushOpaque(), Probe.PushOpaque())", "true"},
        {"Probe.PushOpaque().id", "nil"},
        {"tostring(AssetID.New('x', 'y'))", "x:y"},
        {"tostring(Counter.New())", "Takrel.Counter"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

// A snapshot (a list handed over for one call) reads from a Lua table, but must behave as the
// host array it is: each expression gives the same on both.
TEST_F(Conversions, ArraySnapshotsBehaveAsHostArrays) {
    // The second pass expects the sum 18 again, so the write made to the list in the first pass
    // must not reach these items.
    const std::vector<int> items{5, 6, 7};
    // Both passes store their value in the same global, list, which lets one table of expressions
    // serve for the array and the snapshot.
    for (const char* name : {"arr", "snap"}) {
        if (std::string(name) == "snap") ZLua::StackTraits<ZLua::ArraySnapshot<std::vector<int>>>::Push(L(), ZLua::Snapshot(items));
        else ZLua::StackTraits<std::vector<int>>::Push(L(), items);
        lua_setglobal(L(), "list");
        // The order of rows matters, since they share one list. The reads expect 5 + 6 + 7 = 18
        // and must come before the row that stores 10.9 at index 1. That value is cut to 10, and
        // the sum becomes 5 + 10 + 7 = 22. An index is cut in the same way, so list[1.5] reads the
        // element at 1.
        const Case cases[] = {
            {"list[0] + list[2]", "12"},
            {"list.Length", "3"},
            {"#list", "3"},
            {"type(list)", "userdata"},
            {"tostring(list)", "number[]"},
            {"list[1.5]", "6"},
            {"list[3]", "error: Index was outside the bounds of the array."},
            {"list[-1]", "error: Index was outside the bounds of the array."},
            {"list.Missing", "nil"},
            {"Probe.Ints(list)", "18"},
            {"(function() list[1] = 10.9 return list[1] .. ' ' .. Probe.Ints(list) end)()", "10 22"},
            {"(function() list[3] = 1 end)()", "error: Index was outside the bounds of the array."},
            {"(function() list[0] = 'x' end)()", "error: bad argument #3 to '?' (number expected, got string)"},
            {"(function() list.Length = 1 end)()", "error: test:1: property 'Length' is read-only"},
        };
        // The name is streamed with the expression because the same row runs twice, and a failure
        // must tell the array from the snapshot.
        for (const auto& c : cases) EXPECT_EQ(EvalFirstLine(c.expression), c.expected) << name << ": " << c.expression;
    }
}

// 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so it is given as
// text. Any detour through a double would spoil the sum.
TEST_F(Conversions, SixtyFourBitValuesCompareAndComputeExactly) {
    EXPECT_EQ(Eval("int64.new('9007199254740993') + 1"), "9007199254740994");
    EXPECT_EQ(Eval("int64.new(-5) < int64.new(3)"), "true");
    // Unsigned subtraction wraps: 0 - 1 gives 2^64 - 1.
    EXPECT_EQ(Eval("uint64.new(0) - 1"), "18446744073709551615");
    EXPECT_THAT(Eval("int64.new(7) / 0"), ::testing::HasSubstr("attempt to divide by zero"));
    // The text has to be a number to its end; the trailing x makes the whole of it invalid, and
    // the message quotes it.
    EXPECT_THAT(Eval("int64.new('12x')"), ::testing::HasSubstr("bad 64-bit integer text '12x'"));
    // The constructor clamps where an integer parameter would refuse: 2^70 becomes 2^63 - 1.
    EXPECT_EQ(Eval("int64.new(2^70)"), "9223372036854775807");
}

// A host singleton replaced at the address of the one before (made again after a game stop):
// Lua gets a handle of its own for the new object, not the old object's cached one.
TEST_F(Conversions, AHostObjectReplacedAtItsAddressGetsItsOwnHandle) {
    // A static object keeps its address for the whole test and outlives the fixture, so the
    // handles left in Lua do not point at a dead object when the state goes away.
    static Takrel::Counter counter;
    // Pushes the same raw pointer each time and keeps the resulting handle in a global. That also
    // holds a and c against collection, so the comparisons below are between handles that still
    // exist.
    auto push = [&](const char* name) {
        ZLua::HostObjects::Push(L(), &counter);
        lua_setglobal(L(), name);
    };
    push("a");
    push("b");
    EXPECT_EQ(Eval("rawequal(a, b)"), "true");
    // Stands in for the replacement: the address stays the same, but from here on a push must not
    // find the handle cached for the earlier object.
    Zemble::HostGeneration::Retire(&counter);
    push("c");
    push("d");
    // Both handles come from one address, so a cache keyed by the address alone would return the
    // old one and make this true.
    EXPECT_EQ(Eval("rawequal(a, c)"), "false");
    EXPECT_EQ(Eval("rawequal(c, d)"), "true") << "the new object's handle is cached in turn";
}

} // namespace
} // namespace ZLuaTest
