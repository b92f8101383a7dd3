/*
 * Drives bound C++ members from Lua and checks what the script sees: results, error texts, object
 * identity and lifetime. The path is the same nearly throughout: a Lua expression goes through
 * Eval, which hands back the result as text or a message that begins with "error: ", while Run
 * executes statements and gives an empty string on success. The fixture registers the bindings and
 * leaves a Counter in the global c, which the expressions of a test then share. Where text cannot
 * show enough, the tests go to the state directly for delegate records, the last error and the
 * stack height.
 */
#include <gmock/gmock.h>

#include "support/LuaFixture.h"
#include "TestBindings.h"

namespace ZLuaTest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The rows of a test run in order against the one global c, so a value set by one expression is
// still there for the next.
class Bridges : public LuaFixture {
protected:
    // The bindings have to be registered before Counter.New can be run. A fatal failure here makes
    // gtest skip the test body, so a broken binding shows up as one setup failure and not as a
    // whole table of wrong texts.
    void SetUp() override {
        LuaFixture::SetUp();
        RegisterTestBindings(*state);
        ASSERT_EQ(Run("c = Counter.New()"), "");
    }
};

// The expected text is the complete output, with the "error: " prefix when the expression fails. A
// changed word or argument position in a message therefore fails the row.
struct Case {
    const char* expression;
    const char* expected;
};

// Counts and positions include the object. c:Add(1, 2, 3) passes four values, c.Add(1, 2) passes
// two, and a bad first operand is reported as argument #2 because the object is #1.
TEST_F(Bridges, FixedSignatureChecksCountThenArgumentsThenCalls) {
    const Case cases[] = {
        {"c:Add(1, 2)", "3"},
        {"c:Add(1, 2, 3)", "error: no overload for method takes '4' arguments"},
        {"c.Add(1, 2)", "error: no overload for method takes '2' arguments"},
        {"Counter.Twice(4)", "8"},
        {"Counter.Sum3(1, 2.5, 3)", "6.5"},
        {"Counter.Add(nil, 1, 2)", "error: Object reference not set to an instance of an object"},
        // All reads precede the call, so an argument error wins over a nil self.
        {"Counter.Add(nil, 'x', 2)", "error: bad argument #2 to 'Add' (number expected, got string)"},
        {"Counter.Add(AssetID.New(), 1, 2)", "error: bad argument #1 to 'Add' (Takrel.Counter expected, got Takrel.AssetID)"},
        {"c:Fail()", "error: counter failed"},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed expression tells which row
    // failed.
    for (const auto& cs : cases) EXPECT_EQ(Eval(cs.expression), cs.expected) << cs.expression;
}

// nil as the object raises the null-reference error in every bridge shape that has one: a
// member, a free function that takes the object first (fixed and in an overload list), a
// variable whose accessors are such functions, and a field; a static member over an object
// argument takes nil as an ordinary value. Before the host is called, after every argument read.
TEST_F(Bridges, NilAsTheObjectIsTheNullReferenceErrorInEveryBridgeShape) {
    // One null-reference text is expected from members, free functions and overload lists alike.
    // Accessors of variables are the exception: their message names the variable instead.
    const std::string kNull = "error: Object reference not set to an instance of an object";
    const std::string kNilIndex = "error: attempt to index ";
    // The expected text is a std::string here, since kNull is one and could not initialise a const
    // char* member.
    const struct {
        const char* expression;
        std::string expected;
    } cases[] = {
        {"c:AddThrough(2)", "2"},
        {"Counter.AddThrough(nil, 2)", kNull},
        {"c.AddThrough(2)", "error: no overload for method takes '1' arguments"},
        {"Counter.AddThrough(nil, 'x')", "error: bad argument #2 to 'AddThrough' (number expected, got string)"},
        {"Counter.AddThrough(AssetID.New(), 2)", "error: bad argument #1 to 'AddThrough' (Takrel.Counter expected, got Takrel.AssetID)"},
        {"Counter.Add(nil, 1, 2)", kNull},
        {"(c:UpdateLogEnable(true) or c.lastDelay)", "log on"},
        {"Counter.UpdateLogEnable(nil)", kNull},
        {"Counter.UpdateLogEnable(nil, true)", kNull},
        {"(function() local x = nil; return Counter.UpdateLogEnable(x) end)()", kNull},
        {"Counter.IsCounter(nil)", "false"},
        {"Counter.IsCounter(c)", "true"},
        {"Counter.IsCounterOf(nil)", "false"},
        {"(function() c.ValueThrough = 7; return c.ValueThrough end)()", "7"},
        // Each accessor of a variable (getter and setter) reached from the class table and
        // called with nil as the object: the variable's nil-index text.
        {"accessors(Counter, 'ValueThrough')", "attempt to index ValueThrough on a nil value|attempt to index ValueThrough on a nil value"},
        {"accessors(Counter, 'Value')", "attempt to index Value on a nil value|attempt to index Value on a nil value"},
        {"accessors(Counter, 'lastDelay')", "attempt to index lastDelay on a nil value"},
        {"accessors(Component, 'hp')", "attempt to index hp on a nil value|attempt to index hp on a nil value"},
        {"Engine.Spawn():HpThrough()", "10"},
        {"Component.HpThrough(nil)", kNull},
        {"Component.GetHp(nil)", kNull},
        {"Counter.ToString and Counter.ToString(nil) or 'none'", "none"},
        {"AssetID.ToString(nil)", kNull},
        {"AssetID.IsEmpty(nil)", kNull},
    };
    // Getters and setters sit in tables stored under userdata keys of the class table, so the
    // helper finds them by key type and calls each one with nil as the object. pcall turns the
    // failure into a plain result, which is why those rows have no "error: " prefix. pairs has no
    // fixed order, so the texts are sorted before joining. A read-write variable such as Value
    // gives two texts, the read-only lastDelay just one. The rows below call this global, so it
    // must be defined before the loop.
    ASSERT_EQ(Run(R"(
        function accessors(class, name)
            local out = {}
            for key, list in pairs(class) do
                if type(key) == 'userdata' and type(list) == 'table' and list[name] then
                    local ok, err = pcall(list[name], nil, name, name)
                    out[#out + 1] = ok and 'ok' or tostring(err)
                end
            end
            table.sort(out)
            return table.concat(out, '|')
        end
    )"), "");
    for (const auto& cs : cases) EXPECT_EQ(Eval(cs.expression), cs.expected) << cs.expression;
}

// Called where Lua cannot name the function (through pcall, a tail call, a table of its own),
// the argument error still names the member it was registered as.
TEST_F(Bridges, ArgumentErrorsNameTheFunctionHoweverItIsCalled) {
    // The registered name is used when the call site offers none, as with pcall and the tail call.
    // The third row calls through a table field, and there the field's name f is reported.
    // select(2, ...) drops pcall's status, leaving the bare message.
    const Case cases[] = {
        {"select(2, pcall(Counter.Twice, 'x'))", "bad argument #1 to 'Twice' (number expected, got string)"},
        {"(function() return Counter.Twice('x') end)()", "error: bad argument #1 to 'Twice' (number expected, got string)"},
        {"({f = Counter.Twice}).f('x')", "error: bad argument #1 to 'f' (number expected, got string)"},
    };
    for (const auto& cs : cases) EXPECT_EQ(Eval(cs.expression), cs.expected) << cs.expression;
}

// Delay and UpdateLogEnable return nothing, so "or" falls through to c.lastDelay, where the
// overload that ran has left its mark. Delay('5') must reach the string overload although Lua
// could convert the text to a number. With no match, a constructor's message says "ctor method"
// where a member's says "method".
TEST_F(Bridges, OverloadsChooseByCountThenTypeAndNameTheMemberWhenNoneFits) {
    const Case cases[] = {
        {"(c:Delay(2) or c.lastDelay)", "float 2"},
        {"(c:Delay('x') or c.lastDelay)", "string x"},
        {"(c:Delay('5') or c.lastDelay)", "string 5"},
        {"(c:Delay(2, true) or c.lastDelay)", "float+bool true 2"},
        {"(c:UpdateLogEnable() or c.lastDelay)", "log off"},
        {"(c:UpdateLogEnable(true) or c.lastDelay)", "log on"},
        {"c:Delay({})", "error: invalid arguments to method: Takrel.Counter.Delay"},
        {"c:Delay()", "error: invalid arguments to method: Takrel.Counter.Delay"},
        {"c:UpdateLogEnable(true, 1)", "error: invalid arguments to method: Takrel.Counter.UpdateLogEnable"},
        {"AssetID.New():IsEmpty()", "true"},
        {"AssetID.New('a', 'b').AssetName", "b"},
        {"AssetID.New(1)", "error: invalid arguments to ctor method: Takrel.AssetID.New"},
        {"Dog.New(1)", "error: invalid arguments to ctor method: Zoo.Dog.New"},
    };
    // Only the first line is compared, because a traceback follows the message in the rows where
    // no overload fits.
    for (const auto& cs : cases) EXPECT_EQ(EvalFirstLine(cs.expression), cs.expected) << cs.expression;
    // The texts the bridge raises itself carry the Lua traceback.
    EXPECT_THAT(Eval("c:Delay({})"), HasSubstr("stack traceback:"));
    EXPECT_THAT(Eval("AssetID.New(1)"), HasSubstr("stack traceback:"));
}

// Out parameters still count as arguments. c:TryGet(3) passes two values with the object and is
// refused, while nil or 0 will do in the two extra places.
TEST_F(Bridges, OutParametersTakePlaceholdersAndFollowTheResult) {
    // The three names are globals on purpose of the next line: a local would end with this chunk.
    // On return the result comes first, then the out values in order.
    EXPECT_EQ(Run("ok, v, name = c:TryGet(3, nil, nil)"), "");
    EXPECT_EQ(Eval("tostring(ok) .. ' ' .. v .. ' ' .. name"), "true 30 k3");
    // select('#') also counts trailing nils, so this holds the number of results at three whatever
    // the out values are.
    EXPECT_EQ(Eval("select('#', c:TryGet(-1, 0, 0))"), "3");
    EXPECT_EQ(Eval("c:TryGet(3)"), "error: no overload for method takes '2' arguments");
}

// A struct lives in Lua as one userdata, and a member that changes it must store the change back
// there. That is why Clear called through id is visible through alias, which is the same userdata.
TEST_F(Bridges, StructMembersWriteBackIntoTheLuaValue) {
    EXPECT_EQ(Eval("(function() local id = AssetID.New('a', 'b'); id.BundleName = 'z'; return id.BundleName end)()"), "z");
    EXPECT_EQ(Eval("(function() local id = AssetID.New('a', 'b'); local alias = id; id:Clear(); return alias:IsEmpty() end)()"), "true");
    // A struct passed to the host is a copy: changing the result leaves the argument alone.
    EXPECT_EQ(Eval("(function() local id = AssetID.New('a', 'b'); local r = Probe.Value(id); r.BundleName = 'q'; return id.BundleName end)()"), "a");
}

// Reading and writing an unknown name differ: c.nope reads as nil, but assigning to it is an
// error. lastDelay can be read and refuses any write, even before the type of the value matters.
TEST_F(Bridges, VariablesReadWriteAndRefuseWhatTheyCannotDo) {
    EXPECT_EQ(Eval("(function() c.Value = 5; return c.Value end)()"), "5");
    EXPECT_THAT(Eval("(function() c.Value = 'x' end)()"), HasSubstr("number expected, got string"));
    EXPECT_THAT(Eval("(function() c.lastDelay = 'x' end)()"), HasSubstr("property 'lastDelay' is read-only"));
    EXPECT_THAT(Eval("(function() c.nope = 1 end)()"), HasSubstr("field or property 'nope' does not exist"));
    EXPECT_EQ(Eval("c.nope"), "nil");
}

// Reading c.ValueChanged gives an event object; adding or subtracting a function yields a value
// that carries the operation, and the assignment carries it out. A bare function has no operation
// in it and is refused.
TEST_F(Bridges, EventsAddAndRemoveThroughTheEventObject) {
    EXPECT_EQ(EvalFirstLine("(function() c.ValueChanged = function() end end)()"),
              "error: The event 'Takrel.Counter.ValueChanged' can only appear on the left hand side of += or -= when "
              "used outside of the type 'Takrel.Counter'");
    // f is kept in a local so that the add and the remove use the same function value. Value = 3
    // reaches f and Value = 4 comes after the removal, so seen ends with the single entry 3.
    EXPECT_EQ(Run(R"(
        seen = {}
        local f = function(v) seen[#seen + 1] = v end
        c.ValueChanged = c.ValueChanged + f
        c.Value = 3
        c.ValueChanged = c.ValueChanged - f
        c.Value = 4
        c.ValueChanged = c.ValueChanged   -- a fresh token holds no operation
    )"), "");
    EXPECT_EQ(Eval("#seen .. ':' .. seen[1]"), "1:3");
}

// The member can be set from a plain function, from a delegate constructor or from nil. With a
// constructor the optional table becomes the function's first argument: k = 5 and v = 2 give 10.
TEST_F(Bridges, DelegatesFromLuaFunctionsAndTheirConstructors) {
    EXPECT_EQ(Eval("(function() c.transform = function(v) return v * 3 end; return c:Apply(2) end)()"), "6");
    EXPECT_EQ(Eval("type(c.transform)"), "userdata");
    EXPECT_EQ(Eval("(function() c.transform = Counter.TransformDelegate(function(self, v) return self.k * v end, {k = 5}); return c:Apply(2) end)()"), "10");
    // A delegate built over nil differs from no delegate. Here Apply(2) gives 0, while after
    // transform = nil, on the next line, it gives its argument back, 2.
    EXPECT_EQ(Eval("(function() c.transform = Counter.TransformDelegate(nil); return c:Apply(2) end)()"), "0");
    EXPECT_EQ(Eval("(function() c.transform = nil; return c:Apply(2) end)()"), "2");
    // The second argument has to be a table, and an explicit nil function is accepted where a
    // missing one is not, hence "got no value" in the next check.
    EXPECT_THAT(Eval("Counter.TransformDelegate(print, 1)"), HasSubstr("(table expected, got number)"));
    EXPECT_THAT(Eval("Counter.TransformDelegate()"), HasSubstr("(function expected, got no value)"));
    // A Lua error inside the delegate reaches the Lua caller of the host member.
    EXPECT_THAT(Eval("(function() c.transform = function() error('boom') end; return c:Apply(1) end)()"), HasSubstr("boom"));
}

// Two host objects get the same Lua function T, and both must end up with one shared adapter,
// found through the function's reference.
TEST_F(Bridges, OneAdapterPerLiveFunction) {
    ASSERT_EQ(Run("function T(v) return v end c.transform = T; c2 = Counter.New(); c2.transform = T"), "");
    auto fn = state->GetFunction("T");
    auto adapter = state->FindDelegate(fn->Reference());
    ASSERT_TRUE(adapter) << "recorded when the first delegate was made";
    // The three owners are c.transform, c2.transform and the local adapter. Had each assignment
    // made an adapter of its own, the count would be 2.
    EXPECT_EQ(adapter.use_count(), 3) << "both delegates share it (plus this copy)";
    // The local copy must go first, or it would keep the adapter alive and the lookup below would
    // still succeed.
    adapter.reset();
    ASSERT_EQ(Run("c.transform = nil; c2.transform = nil"), "");
    EXPECT_FALSE(state->FindDelegate(fn->Reference())) << "the record is weak";
}

// A coroutine has a Lua stack of its own, so bridges must read arguments from and push results to
// the thread that called them. The first check also creates the delegate inside the coroutine and
// calls it there.
TEST_F(Bridges, BridgesWorkInsideLuaCoroutines) {
    EXPECT_EQ(Eval("coroutine.wrap(function() c.transform = function(v) return v + 1 end; coroutine.yield(c:Apply(1)) end)()"), "2");
    // Two values come back from the coroutine, and the expected text covers just the first.
    EXPECT_EQ(Eval("coroutine.wrap(function() return rawequal(Dog.New(), nil), Probe.Obj(Dog.New()) end)()"), "false");
    EXPECT_THAT(Eval("coroutine.wrap(function() return c:Add('x', 1) end)()"), HasSubstr("number expected, got string"));
}

// Lookup goes from the derived class to its base and not the other way: a Dog has Name and Legs,
// but Legs on a plain Animal reads as nil.
TEST_F(Bridges, BaseMembersAreFoundThroughABaseRegisteredLater) {
    const Case cases[] = {
        {"Dog.New():Name()", "dog"},
        {"Dog.New().name", "dog"},
        {"Dog.New():Legs()", "4"},
        {"Zoo.Animal.New():Name()", "animal"},
        {"Zoo.Animal.New().Legs", "nil"},
        {"Probe.Obj(Probe.PushInterface())", "dog"},
    };
    for (const auto& cs : cases) EXPECT_EQ(Eval(cs.expression), cs.expected) << cs.expression;
}

TEST_F(Bridges, DestroyedEngineObjectsReadAsNilAndCompareEqual) {
    ASSERT_EQ(Run(R"(
        a = Engine.Spawn(); b = Engine.Spawn(); r = Engine.SpawnRenderer()
        live = Engine.Spawn()
        Engine.Destroy(a); Engine.Destroy(b); Engine.Destroy(r)
    )"), "");
    // Lua never calls __eq when one side of == is nil, so those rows call Component.__eq by hand.
    // Two destroyed objects are equal even if one is a renderer, and a destroyed one equals nil.
    // The variable hp treats a destroyed object as nil, rawHp still reads the 10, and GetHp fails
    // with the host's own message.
    const Case cases[] = {
        {"a == b", "true"},
        {"a == r", "true"},
        {"a == live", "false"},
        {"live == Engine.Spawn()", "false"},
        {"live == Engine.Last()", "false"},
        {"Component.__eq(a, nil)", "true"},
        {"Component.__eq(live, nil)", "false"},
        {"Component.__eq(live, live)", "true"},
        {"Component.__eq(live, Counter.New())", "error: Specified cast is not valid."},
        {"Component.__eq(live)", "error: no overload for method takes '1' arguments"},
        {"a.hp", "error: attempt to index hp on a nil value"},
        {"(function() a.hp = 3 end)()", "error: attempt to index hp on a nil value"},
        {"a.rawHp", "10"},
        {"live.hp", "10"},
        {"tostring(a)", "nil"},
        {"a:GetHp()", "error: The object of type 'Component' has been destroyed"},
    };
    for (const auto& cs : cases) EXPECT_EQ(Eval(cs.expression), cs.expected) << cs.expression;
    // A push of a destroyed object gives nil.
    ASSERT_EQ(Run("x = Engine.Spawn(); Engine.Destroy(x); x = nil; collectgarbage()"), "");
    // This needs a real nil. A userdata that merely stands for a destroyed object would give false
    // here, because == with nil skips the metamethod.
    EXPECT_EQ(Eval("Engine.Last() == nil"), "true");
}

// The identity checks compare with rawequal, so an __eq metamethod cannot make two separate
// handles look like one.
TEST_F(Bridges, OneLuaValuePerHostObjectAndCollectionReleasesIt) {
    Kept() = std::make_shared<Tracked>(7);
    EXPECT_EQ(Eval("rawequal(Engine.GetKept(), Engine.GetKept())"), "true");
    // Found again from a coroutine, and from inside a call with values on the stack.
    EXPECT_EQ(Eval("(function() local k = Engine.GetKept() return coroutine.wrap(function() "
                   "return rawequal(Engine.GetKept(), k) end)() end)()"),
              "true");
    // select(3, ...) leaves the last two values, which become the two operands of rawequal. The
    // numbers 1 and 2 are there to put other values on the stack before the pushes.
    EXPECT_EQ(Eval("select('#', 1, 2, Engine.GetKept(), Engine.GetKept()) == 4 and "
                   "rawequal(select(3, 1, 2, Engine.GetKept(), Engine.GetKept()))"),
              "true");
    ASSERT_EQ(Run("held = Engine.GetKept()"), "");
    // The weak pointer watches the object without owning it. After the host's reference is reset
    // on the next line, the Lua global held is what keeps it alive.
    std::weak_ptr<Tracked> weak = Kept();
    Kept().reset();
    EXPECT_FALSE(weak.expired()) << "Lua still holds it";
    EXPECT_EQ(Eval("held:Id()"), "7");
    // A Lua collection finalizes dead userdata first and frees what they still refer to in a later
    // cycle, so two full collections are run before the object is expected to be gone.
    ASSERT_EQ(Run("held = nil; collectgarbage(); collectgarbage()"), "");
    EXPECT_TRUE(weak.expired());
    ASSERT_EQ(Run("for i = 1, 50 do Engine.MakeTracked(i) end collectgarbage(); collectgarbage()"), "");
    // Zero means that the kept object has gone as well as the 50 made in the loop, so this check
    // has to follow the release of held.
    EXPECT_EQ(Tracked::alive, 0);
}

// The error passes from the host member through a Lua function and back into C++, where the
// exception must still carry the first one.
TEST_F(Bridges, TheHostErrorTravelsWithTheLuaError) {
    ASSERT_EQ(Run("function CallsFail() c:Fail() end"), "");
    auto fn = state->GetFunction("CallsFail");
    try {
        fn->Call();
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_THAT(e.what(), StartsWith("counter failed"));
        ASSERT_TRUE(e.Inner());
        // Rethrowing the inner pointer is how its type is checked; the message alone could not
        // tell the exception classes apart.
        EXPECT_THROW(std::rethrow_exception(e.Inner()), Zemble::InvalidOperationException);
    }
    // The failure was already moved into the LuaException, so nothing is left to take, while the
    // traceback stays readable afterwards.
    EXPECT_FALSE(state->TakeLastError()) << "taking it clears the record";
    EXPECT_THAT(state->LastErrorStack(), HasSubstr("stack traceback:"));
}

// Any C++ exception a bridge lets out reaches Lua as an error with its own message, which a
// pcall in the scripts can read, and is recorded like a host error.
TEST_F(Bridges, LibraryExceptionsBecomeLuaErrorsWithTheirMessage) {
    EXPECT_EQ(Eval("c:FailPlain()"), "error: plain failure 42");
    // The function is passed to pcall with c given explicitly, since no colon call supplies the
    // object. Index 7 is past the end, and the text must come from the library exception, not from
    // a generic placeholder.
    EXPECT_THAT(Eval("select(2, pcall(c.At, c, 7))"), HasSubstr("vector"));
    EXPECT_THAT(Eval("select(2, pcall(c.At, c, 7))"), Not(HasSubstr("C++ exception")));
    EXPECT_EQ(Eval("c:At(1)"), "2");
    // The calls above left a record too. Clearing it makes the last check speak for the next
    // failure alone.
    state->TakeLastError();
    EXPECT_EQ(Eval("c:FailPlain()"), "error: plain failure 42");
    EXPECT_TRUE(state->TakeLastError()) << "recorded like a host error";
}

TEST_F(Bridges, LuaErrorsCrossHostFramesWithoutLeaks) {
    // Lua -> host -> Lua function that fails -> host exception -> Lua error in the caller.
    int top = lua_gettop(L());
    EXPECT_THAT(Eval("c:CallBack(function(v) error('inner ' .. v) end)"), HasSubstr("inner 0"));
    // The error unwinds through Lua and host frames. A path that left a value behind would raise
    // the stack height above the one taken at the start.
    EXPECT_EQ(lua_gettop(L()), top);
    // A Lua error raised straight through a C++ frame that owns memory (checked by the leak checker).
    for (int i = 0; i < 20; ++i) EXPECT_THAT(Eval("Engine.RawError()"), HasSubstr("raw error 7"));
    EXPECT_EQ(lua_gettop(L()), top);
}

} // namespace
} // namespace ZLuaTest
