// The actor enum tables and the movement helper bindings from Lua, against real components in a
// stepped engine.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "actors/PhysicsMgr.h"
#include "actors/components/CurveMove.h"
#include "actors/components/EffectControl.h"
#include "actors/components/ExpressionChange.h"
#include "actors/components/Fazhen.h"
#include "actors/components/ListenTrigger.h"
#include "ui/ClickableObject.h"
#include "actors/components/FollowTarget.h"
#include "actors/components/LockRotation.h"
#include "actors/components/RoleType.h"
#include "actors/movement/QingGongState.h"
#include "actors/movement/SimpleShadowMesh.h"  // completes the manager's mesh type
#include "actors/movement/SimpleShadow.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "scene/SceneOptimizeMgr.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using List = std::vector<std::string>;

// Each test puts real components on new engine objects, names them as Lua globals, drives them
// with short Lua snippets and then checks both sides: what Lua reads back and what the C++ object
// holds. Run gives an empty string on success and the error text otherwise, while Eval gives the
// value of an expression as text, with failures marked by "error: ". Work that a component does
// per frame happens when a test steps the frame stepper, so a snippet starts an action and the
// checks on its outcome follow the steps. The physics manager is shared by the whole process,
// which is why teardown stops it.
class ActorBindings : public BindingsFixture {
protected:
    // A simulate count left by one test would otherwise be seen by the next, because the manager
    // is a singleton. OnGameStop replaces the instance, and the new one counts from 0.
    void TearDown() override {
        BindingsFixture::TearDown();
        PhysicsMgr::Instance().OnGameStop();
    }
    // The one string names both the game object and the Lua global, so a snippet can use the
    // component at once. The returned pointer is raw; the tests here put it in a Ref before they
    // go on using it.
    template <class C>
    C* Make(const char* global) {
        auto* go = Zemble::GameObject::Create(global);
        C* c = go->AddComponent<C>();
        SetGlobal(global, c);
        return c;
    }
    // Step(12, 0.1) runs twelve frames of 0.1 seconds, 1.2 seconds of game time in all. Being a
    // fixture member, it is destroyed after TearDown has run.
    Zemble::FrameStepper frames;
};

// The comparison is exact in both directions: a member added to a binding fails here just as a
// removed one does, so a change to a table has to be made in its list too.
TEST_F(ActorBindings, LiveTablesMatchTheGoldenLists) {
    struct Golden {
        const char* path;
        List members;
    };
    // A trailing () marks a function, [r] a property that refuses assignment, and a bare name one
    // that scripts may also write. Inherited members are not listed: MaterialMgr shows no
    // Instance, although MaterialMgr.Instance works through its base. Spellings such as IsMoveing
    // and WaitFinsh are the names scripts call and must match letter for letter.
    const std::vector<Golden> tables = {
        {"RoleType", {"IntToEnum()", "Man [r]", "Woman [r]"}},
        {"QingGongState", {"Down [r]", "IntToEnum()", "None [r]", "OnGround [r]", "ReadyToGround [r]", "Stop [r]", "Up [r]"}},
        {"PhysicsMgr", {"DecSimulatePhysicsObjectCount()", "FixedUpdate()", "IncSimulatePhysicsObjectCount()", "Instance [r]", "OnGameStartup()",
                        "OnGameStop()"}},
        {"CurveMove", {"IsMoveing()", "Move()", "MoveTo()", "StopMove()"}},
        {"Fazhen", {"Play()", "SetInitSpeed()", "SetRotateY()", "SetSize()"}},
        {"LockRotation", {"SetOffY()", "SetParentTransform()"}},
        {"FollowTarget", {"Follow()"}},
        {"ActorQingGongObject", {"EnableHorizonCurve [r]", "EnableVerticalCurve [r]", "HorizonCurve [r]", "New()", "Time [r]", "VerticalCurve [r]"}},
        {"ExpressionChange", {"SetExpression()", "expressions"}},
        {"ClickableObject", {"SetClickListener()", "SetClickable()"}},
        {"ListenTrigger", {"TriggerEnterDelegate()", "triggerenter"}},
        {"EffectControl", {"Duration", "FadeoutEvent", "FinishEvent", "Fadeout", "IsLooping", "IsNoScalable [r]", "IsPaused [r]", "IsStopped [r]", "Pause()", "Play()",
                           "PlaybackSpeed", "Reset()", "Resume()", "Stop()", "WaitFadout()", "WaitFinsh()"}},
        {"SimpleShadow", {"GroundMask", "Offset", "RawSetShadowMaterial()", "ScaleDistance", "ShadowMaterial", "ShadowSize"}},
        {"Takrel.Singleton_MaterialMgr", {"Instance [r]", "New()"}},
        {"MaterialMgr", {"GetClonedMaterial()", "GetClonedMaterials()", "GetSharedMaterial()", "GetSharedMaterials()", "IsArtEdit()",
                         "IsNeedSyncMaterial()", "New()", "OnGameStartup()", "OnGameStop()", "RegisterSyncMaterials()",
                         "ResumeMaterialsKeywordsAndRenderQueue()", "ResumeSharedMaterials()", "SetSharedMaterial()", "SetSharedMaterials()",
                         "UnRegisterSyncMaterials()", "Update()"}},
        {"SceneOptimizeMgr", {"GetEffectsQualityLevel()", "GetIsEnableGPUInstancing()", "GetWatersQualityLevel()", "New()", "SetCenterPoint()",
                              "SetCullDistanceFactor()", "SetCullDistances()", "SetCullEnable()", "SetEffectsQualityLevel()", "SetForceCulling()",
                              "SetIsEnableGPUInstancing()", "SetIsLowMaterial()", "SetMaterialQuality()", "SetWatersQualityLevel()", "StaticBatch()"}},
    };
    for (const Golden& g : tables) {
        List expected = g.members;
        // The lists above may be written in any order, as with EffectControl, where FadeoutEvent
        // stands before Fadeout. Vectors compare element by element, so a sorted copy is what gets
        // compared.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Members(g.path), expected) << g.path;
    }
}

// A host function that takes a RoleType, as the role variables of the actor bindings read it.
int TakeRole(lua_State* L) {
    // Check reads argument 1 and raises a Lua error when it is not a RoleType. The value goes back
    // as a plain number so that the test can see which enum value arrived: Woman gives 1.
    Takrel::RoleType role = ZLua::StackTraits<Takrel::RoleType>::Check(L, 1);
    lua_pushnumber(L, static_cast<int>(role));
    return 1;
}

// Enum values are objects of their own type in Lua, one object for each number, so even rawequal
// holds between two reads. A number is neither equal to such a value nor accepted in its place.
TEST_F(ActorBindings, EnumValuesAreInternedValuesOfTheirTypeNeverNumbers) {
    struct Case {
        const char* expression;
        const char* expected;
    };
    // IntToEnum cuts the fraction toward zero: 2.9 becomes 2, Down, and -0.5 becomes 0, None. A
    // missing or non-numeric argument also counts as 0. A number without a name, such as 9 or -1,
    // still gives a value of the enum type, and the same one each time; it is not clamped to the
    // nearest named value.
    const Case cases[] = {
        {"QingGongState.IntToEnum(3) == QingGongState.ReadyToGround", "true"},
        {"QingGongState.IntToEnum(2.9) == QingGongState.Down", "true"},
        {"rawequal(QingGongState.IntToEnum(4), QingGongState.OnGround)", "true"},
        {"QingGongState.IntToEnum() == QingGongState.None", "true"},
        {"QingGongState.IntToEnum('x') == QingGongState.None", "true"},
        {"type(QingGongState.IntToEnum(-1)) == type(QingGongState.None)", "true"},
        {"QingGongState.IntToEnum(9) == QingGongState.IntToEnum(9)", "true"},
        {"QingGongState.IntToEnum(9) == QingGongState.Stop", "false"},
        {"rawequal(QingGongState.IntToEnum(7.99), QingGongState.IntToEnum(7))", "true"},
        {"rawequal(QingGongState.IntToEnum(-0.5), QingGongState.None)", "true"},
        {"tostring(QingGongState.ReadyToGround)", "ReadyToGround"},
        {"RoleType.Man == 0", "false"},
        {"RoleType.Man == RoleType.IntToEnum(0)", "true"},
        {"RoleType.Woman == QingGongState.Up", "false"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;

    // The function is registered through Guarded, the wrapper under which its refusals come back
    // to Eval as ordinary error text.
    lua_pushcfunction(L(), &ZLua::Guarded<&TakeRole>);
    lua_setglobal(L(), "takeRole");
    EXPECT_EQ(Eval("takeRole(RoleType.Woman)"), "1");
    // Zero is the number behind RoleType.Man, yet it is refused: the type is checked, not the
    // numeric value. The next line shows the same for a value of another enum.
    EXPECT_THAT(Eval("takeRole(0)"), HasSubstr("RoleType expected, got number"));
    EXPECT_THAT(Eval("takeRole(QingGongState.Up)"), HasSubstr("RoleType expected"));
    // nil gets the null-reference text and not the type mismatch text, so scripts can tell a
    // missing value from a wrong one.
    EXPECT_EQ(Eval("takeRole(nil)"), std::string("error: ") + ZLua::LuaStack::NullReferenceText());
    EXPECT_THAT(Run("RoleType.Man = RoleType.Woman"), HasSubstr("read-only"));
}

TEST_F(ActorBindings, AStatePushedByTheHostComparesEqualToTheTableValue) {
    // What a state-change callback receives: the pushed value is the table's own value.
    ASSERT_EQ(Run("function onState(state) seen = (state == QingGongState.OnGround) and rawequal(state, QingGongState.OnGround) end"), "");
    // The function must be on the stack before its argument. The call then takes one argument and
    // asks for no results, and a return of 0 means it raised no error.
    lua_getglobal(L(), "onState");
    // This is the path C++ uses to hand an enum to Lua. If it boxed a new object here, the
    // rawequal inside onState would fail even where == still held.
    ZLua::StackTraits<Takrel::QingGongState>::Push(L(), Takrel::QingGongState::OnGround);
    ASSERT_EQ(lua_pcall(L(), 1, 0, 0), 0);
    EXPECT_EQ(Eval("seen"), "true");
}

TEST_F(ActorBindings, PhysicsMgrCountsAndIsReplacedAtGameStop) {
    EXPECT_EQ(Eval("PhysicsMgr.Instance == PhysicsMgr.Instance"), "true");
    // Two increments and one decrement leave 1; OnGameStartup and FixedUpdate do not change the
    // count.
    ASSERT_EQ(Run("local m = PhysicsMgr.Instance m:OnGameStartup() m:IncSimulatePhysicsObjectCount() m:IncSimulatePhysicsObjectCount() "
                  "m:DecSimulatePhysicsObjectCount() m:FixedUpdate()"),
              "");
    EXPECT_EQ(PhysicsMgr::Instance().simulateCount(), 1);

    // An old handle kept across the stop works on the new instance (never on the freed one).
    ASSERT_EQ(Run("old = PhysicsMgr.Instance old:OnGameStop()"), "");
    // The count was 1 before the stop, so reading 0 shows that a new instance has taken over.
    EXPECT_EQ(PhysicsMgr::Instance().simulateCount(), 0);
    ASSERT_EQ(Run("old:IncSimulatePhysicsObjectCount() old:FixedUpdate()"), "");
    EXPECT_EQ(PhysicsMgr::Instance().simulateCount(), 1);

    // The host refuses a decrement below zero (with a warning), so one stray call cannot keep
    // physics off later.
    LogCapture log;
    // The count is 1 at this point. The first call takes it to 0 and the second is refused, so it
    // stays at 0 and does not become -1.
    ASSERT_EQ(Run("PhysicsMgr.Instance:DecSimulatePhysicsObjectCount() PhysicsMgr.Instance:DecSimulatePhysicsObjectCount()"), "");
    EXPECT_EQ(PhysicsMgr::Instance().simulateCount(), 0);

    // The receiver counts as an argument: a colon call with one value is reported as '2'
    // arguments.
    EXPECT_EQ(Eval("PhysicsMgr.Instance:FixedUpdate(1)"), "error: no overload for method takes '2' arguments");
    // Written with a dot, nil is the receiver. The number of arguments is right, so the call gets
    // past the count check and fails on the null receiver.
    EXPECT_EQ(Eval("PhysicsMgr.FixedUpdate(nil)"), std::string("error: ") + ZLua::LuaStack::NullReferenceText());
}

TEST_F(ActorBindings, CurveMoveMovesAndCallsBackOnce) {
    Takrel::CurveMove* mover = Make<Takrel::CurveMove>("mover");
    Zemble::Ref<Takrel::CurveMove> keep(mover);
    // The start lies above the goal, so the move has to cover 2 - 5 = -3 on y. A distance taken
    // without its sign would send the object up to 8.
    mover->transform()->SetLocalPosition(Zemble::Vector3(0, 5, 0));
    ASSERT_EQ(Run("done = 0 mover:MoveTo(Vector3.New(0, 2, 0), 1, function() done = done + 1 end)"), "");
    EXPECT_EQ(Eval("mover:IsMoveing()"), "true");
    // Twelve frames cover 1.2 seconds, more than the one second of the move. The extra frames also
    // show that the callback is not repeated after arrival.
    frames.Step(12, 0.1);
    // The host moves by the signed difference: a point below is reached going down.
    EXPECT_NEAR(keep->transform()->localPosition().y, 2.0f, 1e-4);
    EXPECT_EQ(Eval("done"), "1");
    EXPECT_EQ(Eval("mover:IsMoveing()"), "false");

    ASSERT_EQ(Run("mover:Move(Vector3.New(1, 0, 0), 1, nil)"), "");
    // Only 0.3 of the 1 second has passed, so StopMove interrupts a move that is still running.
    frames.Step(3, 0.1);
    ASSERT_EQ(Run("mover:StopMove()"), "");
    const float x = keep->transform()->localPosition().x;
    frames.Step(5, 0.1);
    // Exact equality is right here, because after StopMove nothing may write the position, not
    // even by a rounding error.
    EXPECT_EQ(keep->transform()->localPosition().x, x);
    EXPECT_EQ(Eval("mover:IsMoveing()"), "false");

    // The callback may be nil but cannot be left out: receiver, offset and time make the '3' in
    // the message.
    EXPECT_EQ(Eval("mover:Move(Vector3.New(1, 0, 0), 1)"), "error: no overload for method takes '3' arguments");
    // A table is refused as a callback when the call is made, not later when the move ends.
    EXPECT_THAT(Eval("mover:Move(Vector3.New(1, 0, 0), 1, {})"), HasSubstr("expected, got table"));
    EXPECT_THAT(Eval("mover:Move(1, 1, nil)"), HasSubstr("Vector3"));
}

TEST_F(ActorBindings, FazhenSizeHeadingAndPlay) {
    Takrel::Fazhen* circle = Make<Takrel::Fazhen>("circle");
    Zemble::Ref<Takrel::Fazhen> keep(circle);
    ASSERT_EQ(Run("circle:SetSize(Vector2.New(4, 6))"), "");  // no original size: nothing
    // The scale comes from dividing by originalSize, so until that is set the call leaves the
    // scale at 1.
    EXPECT_EQ(keep->transform()->localScale(), Zemble::Vector3(1, 1, 1));
    keep->originalSize = Zemble::Vector2(2, 3);
    ASSERT_EQ(Run("circle:SetSize(Vector2.New(0, 0)) circle:SetSize(Vector2.New(4, 6))"), "");
    // 4 / 2 and 6 / 3 both give 2, and z gets the same factor. The zero size sent just before had
    // no lasting effect.
    EXPECT_EQ(keep->transform()->localScale(), Zemble::Vector3(2, 2, 2));
    ASSERT_EQ(Run("circle:SetSize(Vector2.New(0, 0))"), "");
    // A zero size is ignored and keeps the last scale; applying it would shrink the object to
    // nothing.
    EXPECT_EQ(keep->transform()->localScale(), Zemble::Vector3(2, 2, 2));

    ASSERT_EQ(Run("circle:SetRotateY(90) circle:SetInitSpeed(2.5) circle:Play(0, 0)"), "");
    EXPECT_NEAR(keep->transform()->eulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(keep->initSpeed, 2.5f);
    EXPECT_EQ(Eval("circle:Play(0)"), "error: no overload for method takes '2' arguments");
}

TEST_F(ActorBindings, LockRotationFollowsTheParentHeading) {
    Takrel::LockRotation* lock = Make<Takrel::LockRotation>("lock");
    Zemble::Ref<Takrel::LockRotation> keep(lock);
    auto* parent = Zemble::GameObject::Create("parent");
    // The parent has both a pitch of 30 and a heading of 40, so the checks can tell that only the
    // heading is taken over: 40 + 15 = 55 on y, while x stays at 0.
    parent->transform()->SetRotation(Zemble::Quaternion::Euler(30, 40, 0));
    SetGlobal("parentT", parent->transform());
    ASSERT_EQ(Run("lock:SetParentTransform(parentT) lock:SetOffY(15)"), "");
    // The setters only store their values; the rotation is applied by the frame update, so one
    // frame must run before the check.
    frames.Step();
    EXPECT_NEAR(keep->transform()->eulerAngles().y, 55.0f, 1e-3);
    EXPECT_NEAR(keep->transform()->eulerAngles().x, 0.0f, 1e-3);

    // nil clears the reference: the rotation is left alone.
    ASSERT_EQ(Run("lock:SetParentTransform(nil)"), "");
    // A heading set by hand should survive the next frame. If the old parent were still in use, y
    // would return to 55.
    keep->transform()->SetRotation(Zemble::Quaternion::Euler(0, 10, 0));
    frames.Step();
    EXPECT_NEAR(keep->transform()->eulerAngles().y, 10.0f, 1e-3);
    // A component is not accepted where its transform is wanted; scripts have to pass the
    // transform itself.
    EXPECT_THAT(Eval("lock:SetParentTransform(lock)"), HasSubstr("expected, got"));
}

// A Lua error in a callback that a per-frame update makes is logged for that component; the
// other components still update and arrive.
TEST_F(ActorBindings, AnErrorInAnArrivalCallbackDoesNotStopTheOtherFollowers) {
    Takrel::FollowTarget* first = Make<Takrel::FollowTarget>("first");
    Takrel::FollowTarget* second = Make<Takrel::FollowTarget>("second");
    Zemble::Ref<Takrel::FollowTarget> keepFirst(first), keepSecond(second);
    auto* target = Zemble::GameObject::Create("target");
    target->transform()->SetPosition(Zemble::Vector3(0.5f, 0, 0));
    SetGlobal("targetT", target->transform());
    LogCapture log;
    // Both followers get the same target, and only the callback of the first raises an error. Run
    // still returns an empty string, because arrival comes in a later frame and not during Follow.
    ASSERT_EQ(Run("arrived = 0 first:Follow(targetT, function() error('first broke') end) "
                  "second:Follow(targetT, function() arrived = arrived + 1 end)"),
              "");
    // Three seconds are far more than the short distance needs, so many frames run after arrival
    // and the count below also shows that the callback is not repeated.
    frames.Step(30, 0.1);
    EXPECT_EQ(Eval("arrived"), "1");
    EXPECT_EQ(keepSecond->transform()->position(), Zemble::Vector3(0.5f, 0, 0));
    // The first follower reaches the target as well: its error does not undo or prevent the move.
    EXPECT_EQ(keepFirst->transform()->position(), Zemble::Vector3(0.5f, 0, 0));
    EXPECT_TRUE(log.Contains("first broke"));

    // nil target: the follower does nothing.
    ASSERT_EQ(Run("second:Follow(nil, nil)"), "");
    frames.Step(3, 0.1);
    // Passing nil for the callback is allowed, leaving it out is not; receiver and target make
    // '2'.
    EXPECT_EQ(Eval("second:Follow(targetT)"), "error: no overload for method takes '2' arguments");
}

// Callbacks held by components outlive the Lua state of a restart: they no longer reach Lua
// (the engine logs the refused call) and the components finish their work.
TEST_F(ActorBindings, CallbacksKeptPastARestartDoNothing) {
    Takrel::CurveMove* mover = Make<Takrel::CurveMove>("mover");
    Takrel::FollowTarget* follower = Make<Takrel::FollowTarget>("follower");
    // The Lua globals go away with the state, while the checks at the end still read both
    // components through these references.
    Zemble::Ref<Takrel::CurveMove> keepMover(mover);
    Zemble::Ref<Takrel::FollowTarget> keepFollower(follower);
    auto* target = Zemble::GameObject::Create("target");
    target->transform()->SetPosition(Zemble::Vector3(0.2f, 0, 0));
    SetGlobal("targetT", target->transform());
    ASSERT_EQ(Run("mover:Move(Vector3.New(0, 1, 0), 0.5, function() done = true end) follower:Follow(targetT, function() done = true end)"),
              "");
    // The state is closed before any frame runs, so both callbacks come due when there is no Lua
    // left to call. For the same reason the checks below read C++ values only.
    state->Dispose();
    state.reset();
    // One second covers the move of 0.5 seconds and the short way to the target.
    frames.Step(10, 0.1);
    EXPECT_NEAR(keepMover->transform()->localPosition().y, 1.0f, 1e-4);
    EXPECT_FALSE(keepMover->IsMoveing());
    EXPECT_EQ(keepFollower->transform()->position(), Zemble::Vector3(0.2f, 0, 0));
}

TEST_F(ActorBindings, JumpAssetsExpressionsAndTheMaterialManagerSingleton) {
    // An asset made from Lua starts with default values, and scripts can only read them: its
    // fields are set elsewhere.
    EXPECT_EQ(Eval("ActorQingGongObject.New().Time"), "0");
    EXPECT_EQ(Eval("ActorQingGongObject.New().EnableVerticalCurve"), "false");
    EXPECT_THAT(Run("ActorQingGongObject.New().Time = 1"), HasSubstr("read-only"));

    Takrel::ExpressionChange* faces = Make<Takrel::ExpressionChange>("faces");
    Zemble::Ref<Takrel::ExpressionChange> keep(faces);
    auto* smile = Zemble::GameObject::Create("smile");
    auto* frown = Zemble::GameObject::Create("frown");
    SetGlobal("smile", smile);
    SetGlobal("frown", frown);
    // A Lua table becomes the component's own list: changing the table later changes nothing.
    ASSERT_EQ(Run("local t = {smile, frown} faces.expressions = t faces:SetExpression(1) t[1] = nil"), "");
    // SetExpression counts from 0, so 1 picks frown, the second entry. The snippet's t[1] = nil
    // counts from 1 and removes smile, but only from the Lua table.
    EXPECT_FALSE(smile->activeSelf());
    EXPECT_TRUE(frown->activeSelf());
    EXPECT_EQ(keep->expressions.size(), 2u);
    // An index past the end is not an error: no entry matches, and all the expressions are hidden.
    ASSERT_EQ(Run("faces:SetExpression(5)"), "");
    EXPECT_FALSE(smile->activeSelf());
    EXPECT_FALSE(frown->activeSelf());
    EXPECT_EQ(Eval("faces.expressions.Length"), "2");

    EXPECT_EQ(Eval("Takrel.Singleton_MaterialMgr.Instance == Takrel.Singleton_MaterialMgr.Instance"), "true");
    // New makes a separate object on each call and does not hand out the shared instance.
    EXPECT_EQ(Eval("Takrel.Singleton_MaterialMgr.New() ~= Takrel.Singleton_MaterialMgr.New()"), "true");
    // The manager reads its instance through its base; its own New is a separate manager.
    EXPECT_EQ(Eval("MaterialMgr.Instance == Takrel.Singleton_MaterialMgr.Instance"), "true");
    EXPECT_EQ(Eval("MaterialMgr.New() ~= MaterialMgr.Instance"), "true");
    EXPECT_EQ(Eval("MaterialMgr.Instance:IsArtEdit()"), "false");
    // A nil renderer is tolerated: the single getter gives nil, and the list getter on the next
    // line gives an empty list, so a script can read Length without a check.
    EXPECT_EQ(Eval("MaterialMgr.Instance:GetSharedMaterial(nil)"), "nil");
    EXPECT_EQ(Eval("MaterialMgr.Instance:GetSharedMaterials(nil).Length"), "0");
    EXPECT_EQ(EvalFirstLine("MaterialMgr.New(1)"), "error: invalid arguments to ctor method: MaterialMgr.New");

    struct Case {
        const char* code;
        const char* error;
    };
    // Functions with several signatures, constructors included, name themselves in the error,
    // whereas one with a single signature reports the argument count. The generic singleton is
    // called Singleton_MaterialMgr in Lua but Singleton<MaterialMgr> in the message. The last case
    // uses the faces global from above.
    const Case cases[] = {
        {"ActorQingGongObject.New(1)", "invalid arguments to ctor method: ActorQingGongObject.New"},
        {"SceneOptimizeMgr.New(1)", "invalid arguments to ctor method: SceneOptimizeMgr.New"},
        {"Takrel.Singleton_MaterialMgr.New(1)", "invalid arguments to ctor method: Takrel.Singleton<MaterialMgr>.New"},
        {"SceneOptimizeMgr.SetCullEnable()", "invalid arguments to method: SceneOptimizeMgr.SetCullEnable"},
        {"faces:SetExpression()", "no overload for method takes '1' arguments"},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalFirstLine(c.code), std::string("error: ") + c.error) << c.code;
}

TEST_F(ActorBindings, ClickListenersAndTriggerDelegates) {
    Takrel::ClickableObject* button = Make<Takrel::ClickableObject>("button");
    Zemble::Ref<Takrel::ClickableObject> keepButton(button);
    ASSERT_EQ(Run("clicks = 0 button:SetClickListener(function() clicks = clicks + 1 end) button:SetClickable(false)"), "");
    // The click is triggered from C++ and arrives although SetClickable(false) has just run: the
    // flag does not filter TriggerClick.
    keepButton->TriggerClick();
    EXPECT_EQ(Eval("clicks"), "1");
    EXPECT_FALSE(keepButton->clickableEnabled());
    ASSERT_EQ(Run("button:SetClickListener(nil)"), "");
    keepButton->TriggerClick();
    EXPECT_EQ(Eval("clicks"), "1");
    // SetClickable insists on a boolean; nil is not read as false here, unlike with
    // effect.IsLooping.
    EXPECT_THAT(Eval("button:SetClickable(nil)"), HasSubstr("boolean"));

    Takrel::ListenTrigger* trigger = Make<Takrel::ListenTrigger>("trigger");
    Zemble::Ref<Takrel::ListenTrigger> keepTrigger(trigger);
    auto* visitor = Zemble::GameObject::Create("visitor");
    // The delegate constructor passes its table first; a plain function works too.
    ASSERT_EQ(Run("owner = {name = 'owner'} trigger.triggerenter = ListenTrigger.TriggerEnterDelegate(function(self, go) "
                  "seen = self.name .. ':' .. go.name end, owner)"),
              "");
    ASSERT_TRUE(keepTrigger->triggerenter);
    // The delegate is called straight from C++, so no collider has to enter the trigger. The
    // function gets the owner table as self and the visitor as go.
    keepTrigger->triggerenter(visitor);
    EXPECT_EQ(Eval("seen"), "owner:visitor");
    ASSERT_EQ(Run("trigger.triggerenter = function(go) seen = go.name end"), "");
    // Without an owner table the function gets the visitor as its first argument; an extra self
    // would show up as a wrong name.
    keepTrigger->triggerenter(visitor);
    EXPECT_EQ(Eval("seen"), "visitor");
    EXPECT_EQ(Eval("trigger.triggerenter ~= nil"), "true");
    // The stored delegate reads back as itself; another function's delegate is another one.
    ASSERT_EQ(Run("d = ListenTrigger.TriggerEnterDelegate(function(go) seen = 'd' end) trigger.triggerenter = d"), "");
    EXPECT_EQ(Eval("trigger.triggerenter == d"), "true");
    EXPECT_EQ(Eval("trigger.triggerenter == trigger.triggerenter"), "true");
    // Equality follows the wrapped function, and this one is new, so the two differ even though
    // both are TriggerEnterDelegates.
    EXPECT_EQ(Eval("trigger.triggerenter == ListenTrigger.TriggerEnterDelegate(function(go) end)"), "false");
    keepTrigger->triggerenter(visitor);
    EXPECT_EQ(Eval("seen"), "d");
    ASSERT_EQ(Run("trigger.triggerenter = nil"), "");
    // Assigning nil leaves the C++ delegate empty and not as a wrapper around nil, so a host that
    // tests it before calling sees that there is nothing to call.
    EXPECT_FALSE(keepTrigger->triggerenter);
    EXPECT_EQ(Eval("trigger.triggerenter"), "nil");
    EXPECT_THAT(Run("trigger.triggerenter = {}"), HasSubstr("expected, got table"));
}

TEST_F(ActorBindings, SimpleShadowDefaultsAndSetters) {
    Takrel::SimpleShadow* shadow = Make<Takrel::SimpleShadow>("shadow");
    Zemble::Ref<Takrel::SimpleShadow> keep(shadow);
    // -1 has all bits set, so by default the mask includes each layer.
    EXPECT_EQ(Eval("shadow.GroundMask"), "-1");
    EXPECT_EQ(Eval("shadow.ShadowSize.x .. ',' .. shadow.ShadowSize.y"), "0.5,0.5");
    // 0.01 has no exact single-precision form, so a value that has passed through a float would
    // fail a plain == against Lua's double.
    EXPECT_EQ(Eval("math.abs(shadow.Offset - 0.01) < 1e-6"), "true");
    ASSERT_EQ(Run("shadow.GroundMask = 256.7 shadow.ShadowSize = Vector2.New(1, 2) shadow.ScaleDistance = 3 shadow:RawSetShadowMaterial(nil)"), "");
    // The fraction is cut off and not rounded: 256.7 becomes 256.
    EXPECT_EQ(keep->GroundMask(), 256);
    EXPECT_EQ(keep->ShadowSize(), Zemble::Vector2(1, 2));
    EXPECT_EQ(keep->ScaleDistance(), 3.0f);
    EXPECT_EQ(Eval("shadow.ShadowMaterial"), "nil");
    EXPECT_EQ(Eval("shadow:RawSetShadowMaterial()"), "error: no overload for method takes '1' arguments");
    Zemble::Object::DestroyImmediate(keep->gameObject());
    // The Lua global still exists after its object is destroyed, but reading a property through it
    // is an error and does not quietly give nil.
    EXPECT_EQ(Eval("shadow.ShadowSize"), "error: attempt to index ShadowSize on a nil value");
}

TEST_F(ActorBindings, EffectControlFinishHandlers) {
    Takrel::EffectControl* effect = Make<Takrel::EffectControl>("effect");
    Zemble::Ref<Takrel::EffectControl> keep(effect);
    // The handlers add 1 and 10, so the total tells which of them ran: 1 the first, 10 the second,
    // 11 both.
    ASSERT_EQ(Run("finished = 0 effect.Duration = 0.5 effect.Fadeout = 0 effect:WaitFinsh(function() finished = finished + 1 end) "
                  "effect:WaitFinsh(function() finished = finished + 10 end) effect:Play()"),
              "");
    // The effect lasts 0.5 seconds with no fade-out, so one second of frames takes it past its
    // end.
    frames.Step(10, 0.1);
    EXPECT_EQ(Eval("finished"), "10");  // the second handler replaced the first
    EXPECT_EQ(Eval("effect.IsStopped"), "true");

    // nil removes every finish handler.
    ASSERT_EQ(Run("effect:WaitFinsh(function() finished = 100 end) effect:WaitFinsh(nil) effect:Play()"), "");
    frames.Step(10, 0.1);
    // Had the removed handler run, this would read 100; had the one from the first playback
    // stayed, it would read 20.
    EXPECT_EQ(Eval("finished"), "10");
    ASSERT_EQ(Run("effect.IsLooping = nil effect.PlaybackSpeed = 2"), "");  // booleans: nil reads as false here
    EXPECT_FALSE(keep->IsLooping());
    EXPECT_EQ(keep->PlaybackSpeed(), 2.0f);
    EXPECT_THAT(Run("effect.IsStopped = true"), HasSubstr("read-only"));
    EXPECT_EQ(Eval("effect:Play(1)"), "error: no overload for method takes '2' arguments");
}

TEST_F(ActorBindings, SceneOptimizeMgrWithoutAScene) {
    LogCapture log;
    // With no scene loaded the getters answer 0 and raise no error, so scripts may ask at any
    // time.
    EXPECT_EQ(Eval("SceneOptimizeMgr.GetEffectsQualityLevel()"), "0");
    EXPECT_EQ(Eval("SceneOptimizeMgr.GetWatersQualityLevel()"), "0");
    // SetCullEnable takes one or two arguments; with none it is refused, as the error cases in an
    // earlier test show. The list of distances crosses as a plain Lua table.
    ASSERT_EQ(Run("SceneOptimizeMgr.SetCullEnable(false) SceneOptimizeMgr.SetCullEnable(true, true) "
                  "SceneOptimizeMgr.SetCullDistances({10, 20, 30}) SceneOptimizeMgr.SetMaterialQuality(3)"),
              "");
    ASSERT_EQ(Run("SceneOptimizeMgr.SetIsEnableGPUInstancing(false)"), "");
    EXPECT_EQ(Eval("SceneOptimizeMgr.GetIsEnableGPUInstancing()"), "false");
    ASSERT_EQ(Run("SceneOptimizeMgr.SetIsEnableGPUInstancing(true)"), "");
    // The setter writes a static member, read here directly, so the value belongs to the process
    // and outlasts this test.
    EXPECT_TRUE(SceneOptimizeMgr::isEnableGPUInstancing);
    EXPECT_THAT(Eval("SceneOptimizeMgr.SetIsLowMaterial(nil)"), HasSubstr("boolean"));
}

} // namespace
} // namespace BindingsTest
