/*
 * Pins down how delegates are made from Lua functions and taken apart again, starting from the
 * table of rows that says which delegate types can be made. A null or released function leads to
 * one shared do-nothing delegate per type, while a live function gets a bridge that calls into
 * Lua. CreateDelegate consults a weak record in the Lua state to reuse a living bridge, whereas
 * Create makes a fresh one. Equality goes by the function and self table behind a bridge, so code
 * can unsubscribe with a delegate made anew.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RegistryFixture.h"
#include "platform/engine/core/EngineCallbacks.h"
#include "platform/gestures/TouchDriver.h"
#include "platform/tween/TweenCallbacks.h"
#include "platform/ui/InputField.h"
#include "platform/uikit/Package.h"
#include "scripting/registry/DelegateTypes.h"

namespace RegistryTest {
namespace {

using Takrel::DelegateFactory;
using ::testing::HasSubstr;

// Row numbers start at 1 and the vector at 0, so row n sits at rows[n - 1]. Adding a delegate type
// changes the totals here, and inserting one in the middle also shifts the numbers in the case
// list and in both family ranges below.
TEST(DelegateTable, HoldsTheRowsInOrderWithTheirTypes) {
    const auto& rows = DelegateFactory::Rows();
    ASSERT_EQ(rows.size(), 179u);
    // A set drops duplicates, so its size equals the row count only if no two rows share a type.
    std::set<ZLua::TypeId> types;
    int withResult = 0;
    std::set<int> bare;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
        types.insert(rows[i].type);
        withResult += rows[i].hasResult ? 1 : 0;
        // Collects the rows that neither take nor return anything. Row 107, "void()", belongs
        // here; row 20, "void(object[])", has one argument and stays out.
        if (!rows[i].hasResult && rows[i].arity == 0) bare.insert(rows[i].number);
    }
    EXPECT_EQ(types.size(), 179u) << "every row is a type of its own";
    // Getters account for 14 of these: the odd numbers from 117 to 143.
    EXPECT_EQ(withResult, 38);
    EXPECT_EQ(bare, (std::set<int>{3, 13, 16, 28, 107, 114, 147, 150, 151, 153, 161, 172}));

    // The generated types are the ones the data file names, row by row.
    std::vector<ZLua::TypeId> listed;
// The variadic tail carries the delegate type, so a type with a comma between its template
// arguments still reaches TypeIdOf whole instead of being cut into several macro arguments.
#define ZREG_DELEGATE_ROW(N, MOD, NAME, ...) listed.push_back(ZLua::TypeIdOf<__VA_ARGS__>());
#include "scripting/registry/DelegateRows.inc"
#undef ZREG_DELEGATE_ROW
    // Has to be a fatal check: the loop below indexes listed up to rows.size() and would read past
    // the end of a shorter list.
    ASSERT_EQ(listed.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].type, listed[i]) << "row " << i + 1;

    struct Case {
        int number;
        const char* module;
        const char* name;
        const char* signature;
    };
    const Case cases[] = {
        {1, "Zemble.RectTransform", "ReapplyDrivenProperties", "void(RectTransform)"},
        {2, "Zemble.UI.InputField", "OnValidateInput", "char(string, int, char)"},
        {9, "Zemble.Events", "UIAction_Zemble_SceneManagement_Scene_Zemble_SceneManagement_LoadSceneMode", "void(Scene, LoadSceneMode)"},
        {12, "Zemble.Events", "UIAction_string_string_Zemble_Object", "void(string, string, Object)"},
        {17, "Zemble.Application", "LogCallback", "void(string, string, LogType)"},
        {18, "Zemble.AudioClip", "PCMReaderCallback", "void(float[])"},
        {20, "Takrel", "SignalDelegate", "void(object[])"},
        {24, "Takrel.ListView", "GetCellDelegate", "GameObject(int)"},
        {26, "Takrel.ListView", "GetCellSizeDelegate", "Vector2(int)"},
        {29, "System", "Predicate_int", "bool(int)"},
        {31, "System", "Comparison_int", "int(int, int)"},
        {36, "System", "Action_string_Zemble_AnimatorStateInfo", "void(string, AnimatorStateInfo)"},
        {44, "System", "Action_QingGongState", "void(QingGongState)"},
        {48, "System", "Action_Zemble_Camera_Zemble_Vector3_Zemble_Quaternion", "void(Camera, Vector3, Quaternion)"},
        {64, "System", "Action_Zemble_Video_VideoPlayer_string", "void(VideoPlayer, string)"},
        {68, "Reel.Scrolling", "ScrollerSnappedDelegate", "void(ReelScroller, int, int, ReelCellView)"},
        {71, "Fingertip.Touch.TouchDriver", "TouchCancelHandler", "void(Gesture)"},
        {107, "Fingertip.Touch.TouchDriver", "ReadyHandler", "void()"},
        {109, "Fingertip.Touch.TouchDriver", "UIElementTouchUpHandler", "void(Gesture)"},
        {113, "Bones.AnimationState", "TrackEntryEventDelegate", "void(TrackEntry, Event)"},
        {115, "Twine.Tweening", "EaseFunction", "float(float, float, float, float)"},
        {117, "Twine.Tweening.Core", "Getter_float", "float()"},
        {120, "Twine.Tweening.Core", "Setter_double", "void(double)"},
        {124, "Twine.Tweening.Core", "Setter_uint", "void(uint)"},
        {127, "Twine.Tweening.Core", "Getter_ulong", "ulong()"},
        {141, "Twine.Tweening.Core", "Getter_Zemble_Rect", "Rect()"},
        {144, "Twine.Tweening.Core", "Setter_Zemble_RectOffset", "void(RectOffset)"},
        {145, "Game.GameObjectAttach", "LoadCompleteDelegate", "void(GameObject)"},
        {152, "Paper", "TimerHandler", "void(object)"},
        {155, "Paper.Package", "ResourceLoader", "object(string, string, Type, out ReleaseMode)"},
        {160, "Paper.WidgetFactory", "ContentBoxCreator", "ContentBox()"},
        {162, "Vesk.Rendering.SRP.Modules.NetClient", "ReceiveDelegate", "void(byte[], int)"},
        {166, "NetClientExtensions", "ReceiveMessageDelegate", "void(buffer, int)"},
        {167, "ClickManager", "ClickGroundDelegate", "void(RaycastHit)"},
        {168, "UIDrag", "DropCallBackAction", "void(object, GameObject)"},
        {171, "ListViewDelegate", "CellViewDelegate", "ReelCellView(ReelScroller, int, int)"},
        {175, "ListViewSimpleDelegate", "CellRefreshDelegate", "void(ReelCellView, int, int)"},
        {179, "ListenTrigger", "TriggerEnterDelegate", "void(GameObject)"},
    };
    for (const Case& c : cases) {
        // Converts the 1-based row number to an index, so case 24 reads rows[23]. The fatal size
        // check at the top keeps the largest case, 179, in range.
        const auto& row = rows[static_cast<size_t>(c.number - 1)];
        EXPECT_STREQ(row.module, c.module) << c.number;
        EXPECT_STREQ(row.luaName, c.name) << c.number;
        EXPECT_EQ(row.signature, c.signature) << c.number;
    }
    // The touch handlers and the tween getters and setters, by family.
    for (int n = 71; n <= 109; ++n) EXPECT_EQ(rows[static_cast<size_t>(n - 1)].signature, n == 107 ? "void()" : "void(Gesture)") << n;
    // Getters and setters alternate, starting with a getter at 117. For 141 the offset is 24,
    // even, so the row has a result and no argument; for 144 it is 27, odd, so it has one argument
    // and no result.
    for (int n = 117; n <= 144; ++n) {
        const auto& row = rows[static_cast<size_t>(n - 1)];
        EXPECT_EQ(row.hasResult, (n - 117) % 2 == 0) << n;
        EXPECT_EQ(row.arity, (n - 117) % 2) << n;
    }
}

// Registering twice must leave 179 creators, not 358, so Register can be called again on a table
// that is already full.
TEST(DelegateTable, RegisterFillsTheTableAgainFromEmpty) {
    DelegateFactory::Register();
    DelegateFactory::Register();
    EXPECT_EQ(DelegateFactory::CreatorCount(), 179u);
    for (const auto& row : DelegateFactory::Rows()) EXPECT_TRUE(DelegateFactory::IsRegistered(row.type));
    // The name shown to scripts is the row's module and Lua name joined by a dot, not the C++
    // spelling with its underscore.
    EXPECT_EQ(ZLua::HostTypes::DisplayName(ZLua::TypeIdOf<Takrel::ListView_GetCellDelegate>()), "Takrel.ListView.GetCellDelegate");
}

// With a null function there is nothing to call, so the arguments are ignored and the result is
// the zero value of its type: 0, false, a null object, an empty string or a struct of zeros.
// Callers can therefore invoke the delegate without testing for a missing function first.
TEST(EmptyDelegates, DoNothingAndReturnTheZeroValueByFamily) {
    using Z = Zemble::Delegate<int(int, int)>;
    EXPECT_EQ(DelegateFactory::Create<Z>(nullptr, nullptr, false)(3, 4), 0);
    EXPECT_FALSE((DelegateFactory::Create<Zemble::Delegate<bool(int)>>(nullptr, nullptr, false)(1)));
    EXPECT_FALSE((DelegateFactory::Create<Zemble::Delegate<bool()>>(nullptr, nullptr, true)()));
    EXPECT_EQ((DelegateFactory::Create<Takrel::ListView_GetCellDelegate>(nullptr, nullptr, false)(2)), nullptr);
    EXPECT_EQ((DelegateFactory::Create<Zemble::UI::InputField::OnValidateInput>(nullptr, nullptr, false)("abc", 3, u'A')), u'\0');
    EXPECT_EQ((DelegateFactory::Create<Twine::Tweening::Core::Getter<std::string>>(nullptr, nullptr, false)()), "");
    EXPECT_EQ((DelegateFactory::Create<Twine::Tweening::Core::Getter<std::uint64_t>>(nullptr, nullptr, false)()), 0u);
    EXPECT_EQ((DelegateFactory::Create<Twine::Tweening::EaseFunction>(nullptr, nullptr, false)(1, 2, 3, 4)), 0.0f);
    // The zero value is all zeros even for a rotation: w is 0 here, while the identity quaternion
    // has w equal to 1. Code that uses the result as a rotation must not take it for "no
    // rotation".
    Zemble::Quaternion q = DelegateFactory::Create<Twine::Tweening::Core::Getter<Zemble::Quaternion>>(nullptr, nullptr, false)();
    EXPECT_EQ(q.w, 0.0f);
    Zemble::Rect r = DelegateFactory::Create<Twine::Tweening::Core::Getter<Zemble::Rect>>(nullptr, nullptr, false)();
    EXPECT_EQ(r.width, 0.0f);
    Zemble::Vector2 size = DelegateFactory::Create<Takrel::ListView_GetCellSizeDelegate>(nullptr, nullptr, false)(7);
    EXPECT_EQ(size.x + size.y, 0.0f);
    // The resource loader also clears its out argument.
    Paper::ReleaseMode method = Paper::ReleaseMode::Custom;
    // The method variable starts as Custom so that a delegate which left the out argument
    // untouched would fail the check below.
    std::any loaded = DelegateFactory::Create<Paper::Package::ResourceLoader>(nullptr, nullptr, false)("n", "e", nullptr, method);
    EXPECT_FALSE(loaded.has_value());
    EXPECT_EQ(method, Paper::ReleaseMode::Destroy);
    // Actions just return.
    DelegateFactory::Create<Fingertip::Touch::TouchDriver::ReadyHandler>(nullptr, nullptr, false)();
}

TEST(EmptyDelegates, OneSharedObjectPerTypeWithOrWithoutSelf) {
    using D = Zemble::Delegate<void(int)>;
    // The last argument selects the self form. With no function to call, both forms must end at
    // the same object.
    D a = DelegateFactory::Create<D>(nullptr, nullptr, false);
    D b = DelegateFactory::Create<D>(nullptr, nullptr, true);
    // Compares addresses, not contents: two separate delegates with equal lists would fail here.
    EXPECT_EQ(&a.InvocationList(), &b.InvocationList()) << "the same delegate object";
    EXPECT_EQ(&DelegateFactory::Empty<D>().InvocationList(), &a.InvocationList());
}

// Supplies a live Lua state. Function leaves the function it made in the global __fn and Table
// leaves its table in __tbl, so reading the global back gives a second reference to the same
// value, until the next call of that helper replaces it.
class Factory : public RegistryFixture {};

// A disposed function is treated like a null one by both ways of making a delegate. The script
// would return 5, so the 0 below shows that the released function is no longer called.
TEST_F(Factory, ReleasedFunctionGivesTheEmptyDelegate) {
    auto fn = Function("function() return 5 end");
    fn->Dispose();
    using D = Takrel::ListView_CellCountDelegate;
    D d = DelegateFactory::Create<D>(fn, nullptr, false);
    EXPECT_EQ(&d.InvocationList(), &DelegateFactory::Empty<D>().InvocationList());
    EXPECT_EQ(d(), 0);
    D viaType = DelegateFactory::CreateDelegate<D>(fn);
    EXPECT_EQ(&viaType.InvocationList(), &DelegateFactory::Empty<D>().InvocationList());
}

// A script that passes the same function twice may hand over two different reference objects.
// CreateDelegate has to recognise the function behind them, or a later unsubscribe would find no
// match.
TEST_F(Factory, RemadeDelegatesShareOneBridgeAndCompareEqual) {
    using D = Zemble::Delegate<int(int)>;
    auto f = Function("function(x) return x * 2 end");
    auto again = state->GetFunction("__fn"); // another reference to the same function
    D a = DelegateFactory::CreateDelegate<D>(f);
    D b = DelegateFactory::CreateDelegate<D>(again);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(DelegateFactory::BridgeOf(a, 0), DelegateFactory::BridgeOf(b, 0));
    // Calls through the delegate made from the second reference: 21 * 2 = 42.
    EXPECT_EQ(b(21), 42);

    auto self1 = Table("{k = 1}");
    D s1 = DelegateFactory::CreateDelegate<D>(f, self1);
    // Must run before the next call of Table, which puts {k = 3} into __tbl; until then the global
    // still holds the {k = 1} table of self1.
    D s1again = DelegateFactory::CreateDelegate<D>(f, state->GetTable("__tbl"));
    EXPECT_TRUE(s1 == s1again) << "same function and self table";
    EXPECT_EQ(DelegateFactory::BridgeOf(s1, 0), DelegateFactory::BridgeOf(s1again, 0));
    D s2 = DelegateFactory::CreateDelegate<D>(f, Table("{k = 3}"));
    // Self counts by table identity as well as the function: f is the same in both, but the tables
    // are two objects.
    EXPECT_FALSE(s1 == s2);
    EXPECT_FALSE(s1 == a) << "the self form is not the plain one";

    // The creator itself makes a new bridge each time; the delegates still compare equal.
    D c1 = DelegateFactory::Create<D>(f, nullptr, false);
    D c2 = DelegateFactory::Create<D>(f, nullptr, false);
    // Different bridges but equal delegates: equality looks at the function behind the bridge, not
    // at the bridge's address.
    EXPECT_NE(DelegateFactory::BridgeOf(c1, 0), DelegateFactory::BridgeOf(c2, 0));
    EXPECT_TRUE(c1 == c2);
}

// The state's record must not keep a bridge alive, or each function ever turned into a delegate
// would stay bridged. It is looked up by the function's reference, and f stays alive throughout,
// so what disappears is the bridge alone.
TEST_F(Factory, TheWeakRecordMakesANewBridgeOnceTheOldOneIsGone) {
    using D = Zemble::Delegate<void()>;
    auto f = Function("function() end");
    {
        // This is the sole owner of the bridge; leaving the block releases it and the lookup below
        // finds nothing.
        D a = DelegateFactory::CreateDelegate<D>(f);
        EXPECT_NE(state->FindDelegate(f->Reference()), nullptr);
    }
    EXPECT_EQ(state->FindDelegate(f->Reference()), nullptr);
    D b = DelegateFactory::CreateDelegate<D>(f);
    EXPECT_NE(state->FindDelegate(f->Reference()), nullptr);
}

// Both types take no argument and return a count, so one bridge can serve them even though the
// types differ. The calls give 8 + 8 = 16.
TEST_F(Factory, TypesOfOneSignatureShareTheBridgeOfAFunction) {
    auto f = Function("function() return 8 end");
    auto a = DelegateFactory::CreateDelegate<Takrel::ListView_CellCountDelegate>(f);
    auto b = DelegateFactory::CreateDelegate<ListViewSimpleDelegate_NumberOfCellsDelegate>(f);
    EXPECT_EQ(DelegateFactory::BridgeOf(a, 0), DelegateFactory::BridgeOf(b, 0));
    EXPECT_EQ(a() + b(), 16);
}

// A bridge is tied to a signature, so the one made for int(int) cannot be reused for int(int,
// int). With one argument b is nil and counts as 0, giving 4 + 0 = 4; with two the sum is 4 + 5 =
// 9.
TEST_F(Factory, TheSameFunctionServesDelegateTypesOfAnotherSignature) {
    auto f = Function("function(a, b) return (a or 0) + (b or 0) end");
    auto one = DelegateFactory::CreateDelegate<Zemble::Delegate<int(int)>>(f);
    auto two = DelegateFactory::CreateDelegate<Zemble::Delegate<int(int, int)>>(f);
    EXPECT_EQ(one(4), 4);
    EXPECT_EQ(two(4, 5), 9);
    // Called again after the second delegate exists, because making that one must not disturb the
    // bridge the first still holds.
    EXPECT_EQ(one(6), 6) << "the first delegate keeps its own bridge";
}

TEST_F(Factory, CreateDelegateOfAnUnregisteredTypeFails) {
    auto f = Function("function() end");
    // A type local to the test cannot be in the table, and its name should show up in the message.
    struct Unlisted {};
    try {
        DelegateFactory::CreateDelegate(ZLua::TypeIdOf<Unlisted>(), f);
        // Reached only if nothing was thrown; without it a silent success would pass the test.
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("Delegate "));
        EXPECT_THAT(e.what(), HasSubstr(" not register"));
        EXPECT_THAT(e.what(), HasSubstr("Unlisted"));
    }
}

TEST_F(Factory, SubtractByFunctionRemovesTheFirstEntryThatCallsIt) {
    using D = Zemble::Delegate<void(int)>;
    Run("log = ''");
    auto f = Function("function(x) log = log .. 'f' .. x end");
    // Has to be fetched before h is made, since the next Function call overwrites __fn and g would
    // then refer to h.
    auto g = state->GetFunction("__fn");
    auto h = Function("function(x) log = log .. 'h' .. x end");
    // The list is f, h, g, where g is the same Lua function as f under another reference.
    D all = D::Combine(D::Combine(DelegateFactory::CreateDelegate<D>(f), DelegateFactory::CreateDelegate<D>(h)), DelegateFactory::CreateDelegate<D>(g));
    // Drops entry 0, leaving h and then the second f, which logs "h1f1". Removing from the end
    // would have left f and h and logged "f1h1".
    D less = DelegateFactory::SubtractDelegate(all, g);
    EXPECT_EQ(less.Count(), 2u);
    less(1);
    EXPECT_EQ(Eval("log"), "h1f1") << "the first entry of f went, the second one stays and still works";
    auto stranger = Function("function() end");
    // Subtracting a function that is not in the list changes nothing and is not an error.
    D same = DelegateFactory::SubtractDelegate(less, stranger);
    EXPECT_TRUE(same == less);
    D one = DelegateFactory::CreateDelegate<D>(h);
    // Taking away the last entry gives a null delegate rather than one with an empty list, so
    // callers have to test for null before invoking it.
    EXPECT_TRUE(DelegateFactory::SubtractDelegate(one, h).IsNull());
}

TEST_F(Factory, SubtractByDelegateMatchesBridgesOrRemovesPlainDelegates) {
    using D = Zemble::Delegate<void(int)>;
    int hostCalls = 0;
    // A plain C++ callable with no Lua function behind it, so it can be matched only as a
    // delegate. It captures hostCalls by reference and must not outlive it.
    D host([&hostCalls](int) { ++hostCalls; });
    auto f = Function("function(x) end");
    D lua = DelegateFactory::CreateDelegate<D>(f);
    D all = D::Combine(D::Combine(lua, host), lua);
    D noHost = DelegateFactory::SubtractDelegate(all, host);
    EXPECT_EQ(noHost.Count(), 2u);
    noHost(1);
    EXPECT_EQ(hostCalls, 0);
    // The delegate to remove is made anew from the function in __fn and still matches, since it
    // leads back to the same function as the subscriptions.
    D oneLua = DelegateFactory::RemoveDelegate(noHost, DelegateFactory::CreateDelegate<D>(state->GetFunction("__fn")));
    EXPECT_EQ(oneLua.Count(), 1u);
    // The two subscriptions share a bridge, so removing one must not shut down the function for
    // the other.
    EXPECT_NO_THROW(oneLua(2)) << "the remaining subscription of the same function still calls it";
}

TEST_F(Factory, CheckTellsTheExactTypeAndPushOfNoneIsNil) {
    const auto* row = DelegateFactory::FindRow(ZLua::TypeIdOf<Takrel::ListView_CellCountDelegate>());
    const auto* other = DelegateFactory::FindRow(ZLua::TypeIdOf<ListViewSimpleDelegate_NumberOfCellsDelegate>());
    ASSERT_TRUE(row && other);
    auto f = Function("function() return 3 end");
    // The type-erased form: the row's type id chooses the creator at run time, and the value
    // carries that id along with the delegate.
    Takrel::DelegateValue mine = DelegateFactory::CreateDelegate(row->type, f);
    Takrel::DelegateValue theirs = DelegateFactory::CreateDelegate(other->type, f);
    // Positions are counted from the current top: +1 the row's own delegate, +2 a delegate of the
    // other type, +3 nil, +4 a bare function, +5 a table, +6 a number. Pushing in another order
    // would make the checks below test the wrong values.
    int top = lua_gettop(L());
    row->push(L(), mine);
    other->push(L(), theirs);
    lua_pushnil(L());
    lua_getglobal(L(), "__fn");
    lua_newtable(L());
    lua_pushnumber(L(), 3);
    EXPECT_TRUE(row->check(L(), top + 1));
    EXPECT_FALSE(row->check(L(), top + 2)) << "a delegate of another type of the same signature";
    EXPECT_TRUE(row->check(L(), top + 3));
    // A bare function is not accepted as a delegate; it has to go through the constructor first.
    // Nil, one slot below, does pass, as the form of an empty delegate.
    EXPECT_FALSE(row->check(L(), top + 4));
    EXPECT_FALSE(row->check(L(), top + 5));
    EXPECT_FALSE(row->check(L(), top + 6));
    lua_settop(L(), top);
    // A value with a type but no delegate is pushed as nil, and so is a default-constructed
    // delegate through StackTraits below. This matches check, which accepts nil.
    row->push(L(), Takrel::DelegateValue{row->type, nullptr});
    EXPECT_TRUE(lua_isnil(L(), -1));
    ZLua::StackTraits<Takrel::ListView_CellCountDelegate>::Push(L(), Takrel::ListView_CellCountDelegate());
    EXPECT_TRUE(lua_isnil(L(), -1));
    lua_settop(L(), top);
}

} // namespace
} // namespace RegistryTest

namespace RegistryTest {
namespace {

// The tag gives delegates of one signature separate C++ types. Converting to the plain form must
// copy the entries, since wrapping the named delegate in a new callable would give it another
// identity and break comparison and removal.
TEST(NamedDelegates, CopyToThePlainFormKeepsTheirIdentity) {
    using Named = Zemble::NamedDelegate<struct NamedTestTag, void(int)>;
    int calls = 0;
    Named a([&calls](int v) { calls += v; });
    Zemble::Delegate<void(int)> plain = a;
    EXPECT_TRUE(plain == a) << "the same entries, not a new callable around the named delegate";
    // Combining keeps duplicates: a is called twice with 2, so calls becomes 4, and removing a
    // takes out one of the two entries.
    Named both = Named::Combine(a, a);
    both(2);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(Named::Remove(both, a).Count(), 1u);
}

} // namespace
} // namespace RegistryTest
