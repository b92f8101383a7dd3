/*
 * Checks what happens when host code calls a Lua function through a delegate: arguments are
 * pushed, the function runs, and its results and out arguments are converted back. The tests
 * mostly wrap a function with DelegateFactory, or build a DelegateBridge directly for unusual
 * signatures, then look at the returned value and at globals the function left behind. Failures
 * surface as C++ exceptions, and the stack height noted before a call has to be the same after it,
 * whether the call worked or not. Later tests cover lifetime: a bridge released early or in
 * mid-call, and a state disposed while its delegate lives on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "RegistryFixture.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/Bind.h"
#include "platform/tween/Tween.h"
#include "platform/ui/InputField.h"
#include "platform/uikit/Package.h"
#include "scripting/registry/DelegateBridge.h"
#include "scripting/registry/DelegateTypes.h"

namespace RegistryTest {
// An argument whose push fails with an error that is not one of the host's own.
struct Unpushable {};
} // namespace RegistryTest

// The specialization has to stand in the scope of ZLua and come before the first bridge that takes
// an Unpushable, so RegistryTest is closed here and reopened below.
template <>
struct ZLua::StackTraits<RegistryTest::Unpushable, void> {
    // A plain runtime_error rather than a LuaException, so a bridge that tidied up only after Lua
    // errors would leave its half-pushed call on the stack.
    static void Push(lua_State*, const RegistryTest::Unpushable&) { throw std::runtime_error("no Lua form"); }
};

namespace RegistryTest {
namespace {

using Takrel::DelegateFactory;
using ::testing::HasSubstr;

// A host class with an event, for subscriptions made from Lua.
class Emitter {
public:
    Zemble::Event<int> OnValue;
    void Raise(int v) { OnValue.Invoke(v); }
};

// The delegate a Lua function calls back into (re-entry).
Zemble::Delegate<int(int)> g_reentrant;
// Called from Lua, it enters Lua again through the global delegate. It catches nothing, so an
// error from the inner call passes on to the Lua call around it.
int Reenter(lua_State* L) {
    int n = static_cast<int>(lua_tonumber(L, 1));
    int r = g_reentrant(n);
    lua_pushnumber(L, r);
    return 1;
}

class Bridges : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        state->SetGlobal("Reenter", &Reenter);
        // With a null module the names become globals: scripts write Emitter.New() and
        // ReleaseMode.Unload.
        state->BeginModule(nullptr);
        ZLua::ClassBuilder<Emitter>(*state, "Emitter").Constructors<ZLua::Ctor<>>().Event<&Emitter::OnValue>("OnValue").Method<&Emitter::Raise>("Raise").End();
        // Custom gets no Lua name. Tests start an out argument at Custom, so a later Unload must
        // have come from the script.
        ZLua::EnumBuilder<Paper::ReleaseMode>(*state, "Paper.ReleaseMode").Value("Destroy", Paper::ReleaseMode::Destroy).Value("Unload", Paper::ReleaseMode::Unload).End();
        state->EndModule();
    }
    void TearDown() override {
        // The delegate is a global and would outlive the state that its Lua function belongs to,
        // so it is dropped before the base fixture tears down.
        g_reentrant = nullptr;
        RegistryFixture::TearDown();
    }
};

TEST_F(Bridges, ConversionsAtTheBoundary) {
    using Validate = Zemble::UI::InputField::OnValidateInput;
    // The character reaches Lua as its code, 65 for 'A', and the result comes back as a number:
    // 66.9 loses its fraction and becomes 66, 'B'.
    Validate v = DelegateFactory::CreateDelegate<Validate>(Function("function(t, i, c) seen = t .. ',' .. i .. ',' .. c; return 66.9 end"));
    EXPECT_EQ(v("text", 5, u'A'), u'B');
    EXPECT_EQ(Eval("seen"), "text,5,65");
    struct Case {
        const char* luaValue;
        char16_t expected;
    };
    // Results are cut to 16 bits: 65536 + 66 keeps 66, 'B', and -1 becomes 0xFFFF. A numeric
    // string counts as a number, so '67' gives 'C'.
    for (Case c : {Case{"65536 + 66", u'B'}, Case{"-1", u'\xFFFF'}, Case{"'67'", u'C'}}) {
        Validate w = DelegateFactory::CreateDelegate<Validate>(Function(std::string("function() return ") + c.luaValue + " end"));
        EXPECT_EQ(w("", 0, u'x'), c.expected) << c.luaValue;
    }

    auto intOf = [&](const char* value) {
        return DelegateFactory::CreateDelegate<Takrel::ListView_CellCountDelegate>(Function(std::string("function() return ") + value + " end"))();
    };
    // Truncation is toward zero; rounding down would give -3.
    EXPECT_EQ(intOf("-2.7"), -2);
    EXPECT_EQ(intOf("2.7"), 2);
    auto uintOf = [&](const char* value) {
        return DelegateFactory::CreateDelegate<Twine::Tweening::Core::Getter<std::uint32_t>>(Function(std::string("function() return ") + value + " end"))();
    };
    // Negative results wrap modulo 2^32, so -1 becomes 4294967295.
    EXPECT_EQ(uintOf("-1"), 4294967295u);
    EXPECT_EQ(uintOf("3.9"), 3u);
    EXPECT_FLOAT_EQ((DelegateFactory::CreateDelegate<Twine::Tweening::Core::Getter<float>>(Function("function() return 0.1 end"))()), 0.1f);

    // Results of the wrong kind fail after the call has ended.
    int top = lua_gettop(L());
    // Nil is not taken as false here, although Lua itself would treat it so in a condition.
    try {
        DelegateFactory::CreateDelegate<Zemble::Delegate<bool()>>(Function("function() return nil end"))();
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("boolean expected, got nil"));
    }
    try {
        // The empty text makes a function that returns nothing at all, which is reported as "no
        // value" rather than nil.
        intOf("");
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("number expected, got no value"));
    }
    EXPECT_EQ(lua_gettop(L()), top);
}

TEST_F(Bridges, ANilRectangleIsANullReferenceAfterTheCall) {
    using Get = Twine::Tweening::Core::Getter<Zemble::Rect>;
    int top = lua_gettop(L());
    Get nil = DelegateFactory::CreateDelegate<Get>(Function("function() return nil end"));
    // A rectangle is built from the fields of the returned table, so nil is a missing object and
    // not a wrong kind of value: the exception differs from the one for a bad number.
    EXPECT_THROW(nil(), Zemble::NullReferenceException);
    EXPECT_EQ(lua_gettop(L()), top);
    Get some = DelegateFactory::CreateDelegate<Get>(Function("function() return Rect.New(1, 2, 3, 4) end"));
    EXPECT_EQ(some().height, 4.0f);
    EXPECT_EQ(some().x, 1.0f);
    EXPECT_EQ(lua_gettop(L()), top) << "the fields read go with the call";
    // A field the table lacks is asked of its metatable, the same as for an argument.
    Get partial = DelegateFactory::CreateDelegate<Get>(Function(
        "function() return setmetatable({x = 5, y = 6, width = 7}, {__index = function() return 8 end}) end"));
    // The table has x, y and width of its own; height is absent, so __index supplies 8.
    const Zemble::Rect r = partial();
    EXPECT_EQ(r.x, 5.0f);
    EXPECT_EQ(r.height, 8.0f);
    EXPECT_EQ(lua_gettop(L()), top);
}

TEST_F(Bridges, ResourceLoaderReadsTheOutArgument) {
    using Load = Paper::Package::ResourceLoader;
    Paper::ReleaseMode method = Paper::ReleaseMode::Custom;
    // The first Lua result becomes the return value and the second is written to the out argument.
    Load two = DelegateFactory::CreateDelegate<Load>(Function("function(n, e, t) return n .. '.' .. e, ReleaseMode.Unload end"));
    std::any got = two("icon", "png", nullptr, method);
    EXPECT_EQ(std::any_cast<std::string>(got), "icon.png");
    EXPECT_EQ(method, Paper::ReleaseMode::Unload);

    int top = lua_gettop(L());
    // An explicit nil in second place is a null reference, while a missing second result, as in
    // oneResult below, is a conversion error.
    Load nilSecond = DelegateFactory::CreateDelegate<Load>(Function("function() return 1, nil end"));
    EXPECT_THROW(nilSecond("a", "b", nullptr, method), Zemble::NullReferenceException);
    Load oneResult = DelegateFactory::CreateDelegate<Load>(Function("function() return 1 end"));
    try {
        oneResult("a", "b", nullptr, method);
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("got no value"));
    }
    EXPECT_EQ(lua_gettop(L()), top);
}

// The result is read before the out argument that follows it, so a result of the wrong kind
// reports itself rather than the out argument it pushed out of place.
TEST_F(Bridges, AWrongKindOfResultIsReportedBeforeTheOutArgument) {
    using Bridge = Takrel::DelegateBridge<int(Paper::ReleaseMode&)>;
    Paper::ReleaseMode mode = Paper::ReleaseMode::Custom;
    int top = lua_gettop(L());
    // Built directly to get an int result together with an out argument. The null table and false
    // mean that no self goes ahead of the arguments.
    auto good = std::make_shared<Bridge>(Function("function() return 3, ReleaseMode.Unload end"), nullptr, false);
    EXPECT_EQ(good->Call(mode), 3);
    EXPECT_EQ(mode, Paper::ReleaseMode::Unload);
    // A single string is wrong for the result and leaves the out argument without a value, so the
    // kind of exception tells which of the two was read first.
    auto wrong = std::make_shared<Bridge>(Function("function() return 'x' end"), nullptr, false);
    try {
        wrong->Call(mode);
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("number expected, got string"));
    } catch (const Zemble::NullReferenceException&) {
        FAIL() << "the out argument was read first";
    }
    EXPECT_EQ(lua_gettop(L()), top);
}

TEST_F(Bridges, ALuaErrorComesBackAsAHostErrorWithTheStackRestored) {
    int top = lua_gettop(L());
    auto d = DelegateFactory::CreateDelegate<Zemble::Delegate<void(int)>>(Function("function(x) error('bad value ' .. x) end"));
    try {
        d(7);
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("bad value 7"));
    }
    EXPECT_EQ(lua_gettop(L()), top);
}

TEST_F(Bridges, AFailedPushOfAnyKindEndsTheCall) {
    // Both bridges below share this function. calls stays nil until the body runs, which tells a
    // call that was never made from one that failed later.
    auto fn = Function("function(n) calls = (calls or 0) + 1 return n end");
    auto failing = std::make_shared<Takrel::DelegateBridge<void(int, Unpushable)>>(fn, nullptr, false);
    auto working = DelegateFactory::CreateDelegate<Zemble::Delegate<int(int)>>(fn);
    int top = lua_gettop(L());
    // The first argument can be pushed and the second cannot, so the failure comes with a call
    // partly built on the stack.
    EXPECT_THROW(failing->Call(1, Unpushable{}), std::runtime_error);
    EXPECT_EQ(lua_gettop(L()), top) << "the half-made call is gone";
    EXPECT_EQ(Eval("calls"), "nil") << "the function never ran";
    // The same function's next call starts afresh and ends where it began.
    EXPECT_EQ(working(5), 5);
    EXPECT_EQ(lua_gettop(L()), top);
    EXPECT_EQ(Eval("calls"), "1");
}

TEST_F(Bridges, LongSignalSpreadsGetRoomOrFailCleanly) {
    // select(count, ...) yields the last argument, so the test sees both how many arrived and that
    // the tail is intact.
    auto f = Function("function(...) count = select('#', ...) last = select(count, ...) end");
    Takrel::SignalDelegate d = DelegateFactory::CreateDelegate<Takrel::SignalDelegate>(f);
    int top = lua_gettop(L());
    Takrel::SignalArgs many;
    // The values run from 0 to 4999. That is far beyond the slots Lua guarantees to a C caller, so
    // the bridge has to ask for more stack before pushing.
    for (int i = 0; i < 5000; ++i) many.emplace_back(i);
    d(many);
    EXPECT_EQ(Eval("count .. ':' .. last"), "5000:4999");
    // More than a Lua stack can take: a host error, and the stack as it was.
    Takrel::SignalArgs tooMany(70000, std::any(1));
    try {
        d(tooMany);
        FAIL() << "a spread past the Lua stack must fail";
    } catch (const ZLua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("stack overflow"));
    }
    EXPECT_EQ(lua_gettop(L()), top);
    // The same delegate must still work after the overflow, with nothing left over from the failed
    // spread: one argument, 7.
    d(Takrel::SignalArgs{std::any(7)});
    EXPECT_EQ(Eval("count .. ':' .. last"), "1:7");
    EXPECT_EQ(lua_gettop(L()), top);
}

TEST_F(Bridges, NestedCallsKeepTheStackBalanced) {
    // f(n) = n <= 0 and 0 or n + Reenter(n - 1): the inner calls go through the same delegate.
    g_reentrant = DelegateFactory::CreateDelegate<Zemble::Delegate<int(int)>>(
        Function("function(n) if n <= 0 then return 0 end local inner = Reenter(n - 1) return n * 10 + inner end"));
    int top = lua_gettop(L());
    // Each level adds n * 10, so the result is 30 + (20 + (10 + 0)) = 60, reached through four
    // nested Lua calls with three Reenter frames between them.
    EXPECT_EQ(g_reentrant(3), 30 + 20 + 10);
    EXPECT_EQ(g_reentrant(1), 10);
    EXPECT_EQ(lua_gettop(L()), top);
    // An error deep inside unwinds every level and leaves the stack where it was.
    g_reentrant = DelegateFactory::CreateDelegate<Zemble::Delegate<int(int)>>(
        Function("function(n) if n <= 0 then error('bottom') end return Reenter(n - 1) end"));
    // The error starts at n = 0 and has to pass through three Reenter frames before the outermost
    // call reports it.
    EXPECT_THROW(g_reentrant(3), ZLua::LuaException);
    EXPECT_EQ(lua_gettop(L()), top);
}

TEST_F(Bridges, SelfFormAndSpreadSignalArguments) {
    // The count comes from select('#', ...) and not from #t, because the length of a table holding
    // nils is not reliable.
    auto f = Function("function(...) local t = {...} local out = select('#', ...) .. ':' for i = 1, select('#', ...) do out = out .. tostring(t[i]) .. ';' end last = out end");
    Takrel::SignalDelegate plain = DelegateFactory::CreateDelegate<Takrel::SignalDelegate>(f);
    // The arguments are spread: Lua receives three separate values, each unwrapped from its
    // std::any, rather than one table.
    plain(Takrel::SignalArgs{std::any(1), std::any(std::string("a")), std::any(true)});
    EXPECT_EQ(Eval("last"), "3:1;a;true;");
    plain(Takrel::SignalArgs{});
    EXPECT_EQ(Eval("last"), "0:");

    // The flag asks for the self form although there is no table, so nil fills the first place and
    // one host argument arrives as two.
    Takrel::SignalDelegate method = DelegateFactory::Create<Takrel::SignalDelegate>(f, nullptr, true);
    method(Takrel::SignalArgs{std::any(2.5)});
    EXPECT_EQ(Eval("last"), "2:nil;2.5;") << "no table: nil comes first";

    auto self = Table("{name = 'me'}");
    using D = Zemble::Delegate<void(int)>;
    // Passing a table to CreateDelegate puts it ahead of the host's arguments, where a Lua method
    // expects self.
    D withSelf = DelegateFactory::CreateDelegate<D>(Function("function(self, x) last = self.name .. x end"), self);
    withSelf(4);
    EXPECT_EQ(Eval("last"), "me4");
}

TEST_F(Bridges, ArgumentKindsReachLuaInTheirForms) {
    auto go = Zemble::GameObject::Create("Cell");
    Run("got = ''");
    auto recycle = DelegateFactory::CreateDelegate<Takrel::ListView_RecycleCellDelegate>(Function("function(i, g) got = i; cell = g end"));
    recycle(3, go);
    EXPECT_EQ(Eval("got"), "3");
    lua_getglobal(L(), "cell");
    EXPECT_EQ(ZLua::StackTraits<Zemble::GameObject*>::Check(L(), -1), go);
    lua_pop(L(), 1);
    // Drops the script's reference first, so no global is left pointing at the object destroyed
    // next.
    Run("cell = nil");
    Zemble::Object::DestroyImmediate(go);
    auto nilCell = DelegateFactory::CreateDelegate<Takrel::ListView_RecycleCellDelegate>(Function("function(i, g) got = i .. ':' .. tostring(g) end"));
    nilCell(4, nullptr);
    EXPECT_EQ(Eval("got"), "4:nil");

    auto buffer = DelegateFactory::CreateDelegate<NetClientExtensions_ReceiveMessageDelegate>(Function("function(m, n) got = type(m) .. #m .. ':' .. n end"));
    std::vector<std::uint8_t> bytes{1, 2, 0, 4};
    // The span covers 1, 2, 0 and leaves out the 4. A Lua string of length 3 shows that the zero
    // byte is kept as data and does not end the string.
    buffer(std::span<const std::uint8_t>(bytes.data(), 3), 3);
    EXPECT_EQ(Eval("got"), "string3:3");

    auto ground = DelegateFactory::CreateDelegate<ClickManager_ClickGroundDelegate>(Function("function(hit) got = hit.distance .. ',' .. hit.point.y end"));
    Zemble::RaycastHit hit;
    hit.distance = 2.5f;
    hit.point = Zemble::Vector3(0, 7, 0);
    ground(hit);
    EXPECT_EQ(Eval("got"), "2.5,7");

    auto drop = DelegateFactory::CreateDelegate<UIDrag_DropCallBackAction>(Function("function(v, g) got = tostring(v) .. ',' .. tostring(g) end"));
    // The std::any arrives as the string inside it, and the null pointer as nil.
    drop(std::any(std::string("payload")), nullptr);
    EXPECT_EQ(Eval("got"), "payload,nil");
}

TEST_F(Bridges, SubscribingTwiceAndRemovingOnceFromLuaLeavesOne) {
    // Removal finds the subscription by its Lua function, so the same f is used throughout. Two
    // subscriptions turn Raise(1) into 2, one left turns Raise(10) into 12, and Raise(100) finds
    // none.
    ASSERT_EQ(Run("calls = 0; local f = function(v) calls = calls + v end; e2 = Emitter.New(); e2.OnValue = e2.OnValue + f; e2.OnValue = e2.OnValue + f; e2:Raise(1); e2.OnValue = e2.OnValue - f; e2:Raise(10); after = calls; e2.OnValue = e2.OnValue - f; e2:Raise(100)"), "");
    EXPECT_EQ(Eval("after"), "12") << "two calls, then one";
    EXPECT_EQ(Eval("calls"), "12") << "none after the second removal";
    state->Collect();
    // f is local here, so once the chunk ends the one remaining subscription is what must keep the
    // function alive through the collections below. If removing its twin let go of the function
    // for both, the next Raise would not reach it.
    ASSERT_EQ(Run("e3 = Emitter.New(); local f = function(v) calls = calls + v end; e3.OnValue = e3.OnValue + f; e3.OnValue = e3.OnValue + f; e3.OnValue = e3.OnValue - f"), "");
    state->Step();
    state->Collect();
    ASSERT_EQ(Run("e3:Raise(1000)"), "");
    // The earlier 12 plus 1000.
    EXPECT_EQ(Eval("calls"), "1012") << "the remaining subscription still reaches its function";
}

TEST_F(Bridges, AReleasedBridgeFailsBeforeTouchingLua) {
    using D = Zemble::Delegate<void()>;
    D d = DelegateFactory::CreateDelegate<D>(Function("function() touched = true end"));
    // The delegate still holds its bridge after this, but the bridge no longer has a function to
    // call.
    DelegateFactory::BridgeOf(d, 0)->Release();
    int top = lua_gettop(L());
    EXPECT_THROW(d(), Zemble::NullReferenceException);
    EXPECT_EQ(lua_gettop(L()), top);
    EXPECT_EQ(Eval("touched"), "nil");
}

// The script drops its own delegate while that delegate is running it: the running call still
// ends on its function (under the sanitizer a freed function would show here), the next fails.
TEST_F(Bridges, ABridgeReleasedByItsOwnRunningCallEndsThatCallAndFailsTheNext) {
    using D = Takrel::ListView_CellCountDelegate;
    D d = DelegateFactory::CreateDelegate<D>(Function("function() releaseSelf(); after = true; return 7 end"));
    // Static because the function given to lua_pushcfunction must be a lambda without captures, so
    // it cannot reach a local variable.
    static ZLua::LuaDelegate* bridge = nullptr;
    bridge = DelegateFactory::BridgeOf(d, 0);
    ASSERT_NE(bridge, nullptr);
    lua_pushcfunction(L(), [](lua_State*) -> int {
        bridge->Release();
        return 0;
    });
    lua_setglobal(L(), "releaseSelf");
    const int top = lua_gettop(L());
    // The release happens inside this call, and the function still runs on to set after and return
    // 7.
    EXPECT_EQ(d(), 7);
    EXPECT_EQ(lua_gettop(L()), top);
    EXPECT_EQ(Eval("after"), "true");
    EXPECT_THROW(d(), Zemble::NullReferenceException);
    EXPECT_EQ(lua_gettop(L()), top);
    // The delegate is about to go out of scope, so the static is cleared rather than left pointing
    // at its bridge.
    bridge = nullptr;
}

TEST_F(Bridges, ACallAfterTheStateIsDisposedDoesNothingAndLogsOnce) {
    LogCapture log;
    using D = Takrel::ListView_CellCountDelegate;
    D d = DelegateFactory::CreateDelegate<D>(Function("function() return 9 end"));
    EXPECT_EQ(d(), 9);
    state->Dispose();
    // With the state gone the call gives the result type's zero value instead of throwing. The
    // stack height is not compared here, as there is no stack left to ask.
    EXPECT_EQ(d(), 0);
    EXPECT_EQ(d(), 0);
    // Two calls were made after the disposal and one message is expected, so a delegate called
    // repeatedly does not flood the log.
    EXPECT_EQ(log.Count("after its Lua state was disposed"), 1);
}

TEST_F(Bridges, PackageConsumersCallLuaThroughTheirCallbackTypes) {
    // An input field's validation from Lua: upper-case letters, refuse digits (character 0).
    Zemble::FrameStepper stepper;
    auto* go = Zemble::GameObject::Create("Field");
    auto* field = go->AddComponent<Zemble::UI::InputField>();
    field->onValidateInput = DelegateFactory::CreateDelegate<Zemble::UI::InputField::OnValidateInput>(
        Function("function(text, index, c) if c >= 48 and c <= 57 then return 0 end if c >= 97 and c <= 122 then return c - 32 end return c end"));
    // The range covers the literal's closing zero as well, which the check inside the loop skips.
    // 'a' (97) becomes 65, 'A', while '1' (49) is answered with 0 and dropped.
    for (char16_t c : u"ab1c") {
        if (c) field->Append(c);
    }
    EXPECT_EQ(field->text, "ABC");

    // A float tween over a Lua getter and setter, completing into a Lua callback.
    ASSERT_EQ(Run("value = 2; done = 0"), "");
    using namespace Twine::Tweening;
    // The start value is read through the getter: from 2 to 4 in one second, so half a second
    // gives 3.
    FloatTweenRunner tween(DelegateFactory::CreateDelegate<Core::Getter<float>>(Function("function() return value end")),
                           DelegateFactory::CreateDelegate<Core::Setter<float>>(Function("function(v) value = v end")), 4.0f, 1.0f);
    tween.onComplete = DelegateFactory::CreateDelegate<TweenCallback>(Function("function() done = done + 1 end"));
    tween.Advance(0.5f);
    EXPECT_EQ(Eval("value"), "3");
    // This step runs past the end, 1.25 of 1 second: the value stops at 4 and the callback fires.
    // The further step after it must not fire it again.
    tween.Advance(0.75f);
    tween.Advance(0.5f);
    EXPECT_EQ(Eval("value .. ',' .. done"), "4,1");
}

} // namespace
} // namespace RegistryTest
