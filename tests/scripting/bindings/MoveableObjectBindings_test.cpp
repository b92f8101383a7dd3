// The character movement binding from Lua, against a real component on real ground colliders.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "actors/movement/MovementWorld.h"
#include "actors/movement/MoveableObject.h"
#include "platform/engine/core/Ref.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using Zemble::Vector3;

// Moves a real character over ground colliders, with Lua giving the orders and C++ reading the
// position, the motion state and the fields. SetUp lays a flat ground at height 0, puts the
// character on it at the origin and publishes it as the Lua global hero. Time passes only when a
// test steps world.frames, so a move or turn started by a chunk is still under way when the chunk
// returns.
class MoveableObjectBindings : public BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        world.Ground(-50, 50, -50, 50, 0.0f);
        hero = world.Character(Vector3(0, 0, 0));
        ZLua::StackTraits<Takrel::MoveableObject*>::Push(L(), hero.get());
        lua_setglobal(L(), "hero");
    }
    void TearDown() override {
        // heightDifference is static and one test sets it to 2, so it is put back here for the
        // tests that follow.
        Takrel::MoveableObject::heightDifference = 1.0f;
        BindingsFixture::TearDown();
    }
    actortests::MovementWorld world;
    Zemble::Ref<Takrel::MoveableObject> hero;
};

TEST_F(MoveableObjectBindings, LiveTableMatchesTheGoldenList) {
    std::vector<std::string> expected = {
        "AdjustMoveMent()", "EnableGrassTouchEffect()", "FixToGround()", "ForceLanding()", "Height()", "Jump()", "JumpFormAir()",
        "MoveTo()", "OnPostSyncTransform()", "OnPreSyncTransform()", "Reset()", "RotateTo()", "SetAutoRotate()", "SetDrag()",
        "SetEnterWaterCallBack()", "SetFlyOffset()", "SetGravityMultiplier()", "SetGridFindWay()", "SetLogicMap()", "SetMoveCallback()",
        "SetMoveUpdateCallback()", "SetOffset()", "SetPosition()", "SetQingGongTarget()", "SetRotateCallback()", "SetRotation()",
        "SetRotationOffset()", "SetRotationX()", "SetStateChangeCallBack()", "SimpleJump()", "StopMove()", "StopQinggong()",
        "StopRotate()", "CheckWater", "IsFly", "IsInWater [r]", "IsOnGround [r]", "JumpHorizonSpeed", "MaxFlyHeight", "MinFlyHeight",
        "SetFlyHeight", "WaterHeight", "checkBuilding", "enableQingGong", "heightDifference"};
    std::sort(expected.begin(), expected.end());
    // The comparison is exact, so adding, removing or renaming a binding, or changing whether a
    // variable can be written, has to be matched in the list above.
    EXPECT_EQ(Members("MoveableObject"), expected);
}

TEST_F(MoveableObjectBindings, CountOverloadsPickTheirFormsAndNameThemselvesOtherwise) {
    // The one-argument form takes a vector, the three-argument form takes x, y and z. Both drop
    // the character from height 10 to the ground at 0.
    ASSERT_EQ(Run("hero:SetPosition(Vector3.New(3, 10, 4))"), "");
    EXPECT_EQ(hero->transform()->position(), Vector3(3, 0, 4));  // onto the ground
    ASSERT_EQ(Run("hero:SetPosition(5, 10, 6)"), "");
    EXPECT_EQ(hero->transform()->position(), Vector3(5, 0, 6));

    // The character stands at (5, 0, 6) and has 1 unit to go at speed 10, which takes 0.1 s. The
    // ten steps of 0.1 s below are more than enough, and the callback then reports 1 for an
    // arrival.
    ASSERT_EQ(Run("moved = nil hero:SetMoveCallback(function(code) moved = code end) hero:MoveTo(Vector3.New(6, 0, 6), 10)"), "");
    EXPECT_TRUE(hero->isMoving());
    world.frames.Step(10, 0.1);
    EXPECT_EQ(Eval("moved"), "1");
    // No frame passes between the two calls, so the move is stopped before it gets anywhere. The
    // callback set earlier is still attached and now reports 0; the target of the stopped move
    // remains readable.
    ASSERT_EQ(Run("hero:MoveTo(9, 0, 6, 10) hero:StopMove()"), "");
    EXPECT_EQ(Eval("moved"), "0");
    EXPECT_EQ(hero->targetPosition(), Vector3(9, 0, 6));

    ASSERT_EQ(Run("hero:RotateTo(Vector3.New(6, 0, 20), 360) hero:RotateTo(6, 0, 20, 360)"), "");
    EXPECT_TRUE(hero->isRotating());

    struct Case {
        const char* code;
        const char* error;
    };
    // A colon call counts the hero too, so hero:StopMove(1) passes two arguments, while the static
    // SetLogicMap call passes exactly the three written. Methods with several forms answer with
    // the invalid-arguments text that names them, methods with one form with the count.
    const Case cases[] = {
        {"hero:SetPosition(1, 2)", "invalid arguments to method: MoveableObject.SetPosition"},
        {"hero:MoveTo(Vector3.New(1, 0, 0))", "invalid arguments to method: MoveableObject.MoveTo"},
        {"hero:RotateTo(1, 2, 3)", "invalid arguments to method: MoveableObject.RotateTo"},
        {"hero:JumpFormAir(1)", "invalid arguments to method: MoveableObject.JumpFormAir"},
        {"hero:SetAutoRotate()", "invalid arguments to method: MoveableObject.SetAutoRotate"},
        {"hero:Height()", "invalid arguments to method: MoveableObject.Height"},
        {"hero:StopMove(1)", "no overload for method takes '2' arguments"},
        {"MoveableObject.SetLogicMap(1, 2, 3)", "no overload for method takes '3' arguments"},
    };
    for (const Case& c : cases) {
        // Only the start is compared, since more text may follow the message.
        EXPECT_THAT(EvalFirstLine(c.code), StartsWith(std::string("error: ") + c.error)) << c.code;
    }
    // The invalid-arguments texts carry the traceback.
    EXPECT_THAT(Eval("hero:SetPosition(1, 2)"), HasSubstr("stack traceback"));
}

TEST_F(MoveableObjectBindings, HeightMeasuresOneLayerModulo32AndNothingIsMinusInfinity) {
    auto* high = world.Ground(20, 30, 20, 30, 7.0f, 1);
    (void)high;
    // 33 modulo 32 is 1, the layer of the raised ground. That ground spans 20 to 30 in x and z, so
    // the point (25, 50, 25) lies above it and the answer is its height, 7.
    EXPECT_EQ(Eval("hero:Height(33, Vector3.New(25, 50, 25))"), "7");
    EXPECT_EQ(Eval("hero:Height(1, Vector3.New(25, 50, 25))"), "7");
    EXPECT_EQ(Eval("hero:Height(2, Vector3.New(25, 50, 25))"), "-inf");
    EXPECT_EQ(Eval("hero:Height(1)"), "-inf");  // nothing on layer 1 below the hero
    EXPECT_EQ(Eval("hero:Height(8.9)"), "0");   // the ground layer, truncated
}

TEST_F(MoveableObjectBindings, ACallbackReadNamesTheDelegateTypeScriptsKnow) {
    // The hero is argument 1 of the colon call, so the callback is reported as argument 2.
    EXPECT_EQ(EvalFirstLine("hero:SetMoveCallback({})"),
              "error: bad argument #2 to 'SetMoveCallback' (System.Action_int expected, got table)");
}

TEST_F(MoveableObjectBindings, CallbacksAndVariables) {
    // The enter-water callback is told the current state at once; nil clears and calls nothing.
    ASSERT_EQ(Run("calls = 0 hero:SetEnterWaterCallBack(function(w) calls = calls + 1 water = w end)"), "");
    EXPECT_EQ(Eval("calls"), "1");
    EXPECT_EQ(Eval("water"), "false");
    ASSERT_EQ(Run("hero:SetEnterWaterCallBack(nil)"), "");
    EXPECT_EQ(Eval("calls"), "1");

    // SetAutoRotate(true) alone turns with speed 0: no turn.
    hero->transform()->SetRotation(Zemble::Quaternion::Euler(0, 20, 0));
    ASSERT_EQ(Run("hero:SetAutoRotate(true)"), "");
    world.frames.Step(5, 0.1);
    EXPECT_NEAR(hero->transform()->eulerAngles().y, 20.0f, 1e-3);

    // heightDifference is written through the class table because it belongs to the class; the
    // others need the hero.
    ASSERT_EQ(Run("hero.JumpHorizonSpeed = 7.5 hero.MinFlyHeight = 3 hero.enableQingGong = true MoveableObject.heightDifference = 2"), "");
    EXPECT_EQ(hero->JumpHorizonSpeed(), 7.5f);
    EXPECT_EQ(hero->MinFlyHeight(), 3.0f);
    EXPECT_TRUE(hero->enableQingGong);
    EXPECT_EQ(Takrel::MoveableObject::heightDifference, 2.0f);
    EXPECT_EQ(Eval("hero.IsOnGround"), "true");
    EXPECT_THAT(Run("hero.IsOnGround = false"), HasSubstr("read-only"));
    EXPECT_THAT(Run("hero.IsInWater = true"), HasSubstr("read-only"));
    EXPECT_THAT(Run("hero.IsFly = 1"), HasSubstr("boolean"));

    // Variables on nil name themselves; methods on nil give the null-reference text.
    auto* gone = world.Character(Vector3(1, 0, 1), "Gone");
    ZLua::StackTraits<Takrel::MoveableObject*>::Push(L(), gone);
    lua_setglobal(L(), "gone");
    Zemble::Object::DestroyImmediate(gone->gameObject());
    EXPECT_EQ(Eval("gone.JumpHorizonSpeed"), "error: attempt to index JumpHorizonSpeed on a nil value");
    EXPECT_EQ(Run("gone.WaterHeight = 1").find("attempt to index WaterHeight on a nil value") != std::string::npos, true);
    // With nil in the object's place, the argument count is still right, so the call gets as far
    // as the null-reference check.
    EXPECT_EQ(Eval("MoveableObject.StopMove(nil)"), std::string("error: ") + ZLua::LuaStack::NullReferenceText());
    EXPECT_EQ(Eval("MoveableObject.Height(nil, 1)"), std::string("error: ") + ZLua::LuaStack::NullReferenceText());
}

} // namespace
} // namespace BindingsTest
