/*
 * Walks a character through small worlds of ground boxes and checks its position, its callbacks
 * and the codes they report. A test lays the ground, adds a character, sets modes and callbacks,
 * gives an order such as a move or a turn, then steps frames by hand. The move codes seen here are
 * 1 for arrival, 0 for a stop or a hand-over to the jump component, and 2 for a blocked path.
 * Several setters, such as those for water depth and flight, are checked with no frame in between,
 * so they must act at once.
 */
#include "actors/movement/MoveableObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/AllocationCount.h"
#include "MovementWorld.h"
#include "actors/movement/ActorQingGong.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Quaternion.h"

namespace {

using actortests::MovementWorld;
using Takrel::MoveableObject;
using Zemble::Vector3;

// The MovementWorld base names the layers in its constructor, so they are known before a test body
// creates its first ground box or character.
class MoveableObjectTest : public ::testing::Test, public MovementWorld {
protected:
    std::vector<int> moves;
    std::vector<Vector3> updates;

    // Call this before the first order, since StopMove reports from inside the call. The lambdas
    // hold `this`, so all movers watched in one test write to the same two lists.
    void Watch(MoveableObject* mover) {
        mover->SetMoveCallback([this](int code) { moves.push_back(code); });
        mover->SetMoveUpdateCallback([this](float x, float y, float z) { updates.push_back(Vector3(x, y, z)); });
    }
};

TEST_F(MoveableObjectTest, ArrivesExactlyOnTheTargetWithCallbackOneAndALastUpdate) {
    Ground(-10, 10, -10, 10, 0.25f);
    auto* mover = Character(Vector3(0, 0, 0));
    Watch(mover);
    mover->MoveTo(Vector3(1.0f, 5.0f, 0.5f), 10.0f);  // 1.118 away, 1/3 unit a frame

    // Three frames cover 1.0 of the 1.118 units. The fourth has about 0.118 left, less than a full
    // step, and must land instead of overshooting.
    frames.Step(3);
    EXPECT_TRUE(moves.empty());
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_NEAR(updates[0].y, 0.25f, 1e-3f) << "feet on the ground";

    frames.Step();
    EXPECT_EQ(moves, std::vector<int>{1});
    ASSERT_EQ(updates.size(), 4u);
    const Vector3 at = mover->transform()->position();
    // Exact equality is intended: on arrival x and z are the target's own values, which a sum of
    // float steps would not reliably give.
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.z, 0.5f);
    EXPECT_NEAR(at.y, 0.25f, 1e-3f) << "the target's height is replaced by the ground";
    EXPECT_EQ(updates.back().x, 1.0f);
    EXPECT_EQ(updates.back().z, 0.5f);

    frames.Step(3);
    EXPECT_EQ(moves, std::vector<int>{1}) << "nothing after arrival";
    EXPECT_EQ(updates.size(), 4u);
}

TEST_F(MoveableObjectTest, StopMoveReportsZeroEvenWithoutAMoveAndRotateToStraightAboveDoesNothing) {
    Ground(-10, 10, -10, 10, 0);
    auto* mover = Character(Vector3(0, 0, 0));
    Watch(mover);
    std::vector<int> turns;
    mover->SetRotateCallback([&](int code) { turns.push_back(code); });
    mover->StopMove();
    EXPECT_EQ(moves, std::vector<int>{0});

    // A point straight above gives no horizontal direction to face, so no turn starts. The single
    // 1 in `turns` at the end therefore belongs to the second call.
    mover->RotateTo(Vector3(0, 10, 0), 5);
    EXPECT_FALSE(mover->isRotating());
    mover->RotateTo(Vector3(5, 0, 0), 30);
    EXPECT_TRUE(mover->isRotating());
    frames.Step(30);
    EXPECT_EQ(turns, std::vector<int>{1});
    EXPECT_NEAR(mover->transform()->eulerAngles().y, 90.0f, 0.05f);
}

TEST_F(MoveableObjectTest, AutoRotationTurnsAFixedNumberOfDegreesPerFrame) {
    auto* mover = Character(Vector3(0, 0, 0));
    mover->SetAutoRotate(true, 2.0f);
    // Ten frames at 2 degrees make 20, whatever their length. Scaled by time, these 0.05 s and 1 s
    // would give about 2.1 degrees.
    frames.Step(5, 0.01);
    frames.Step(5, 0.2);
    EXPECT_NEAR(mover->transform()->eulerAngles().y, 20.0f, 1e-3f);
}

// Light-skill mode: the ground ahead drops away or rises by more than heightDifference.
TEST_F(MoveableObjectTest, LightSkillDropHandsOverToTheJumpAndAHighStepBlocks) {
    struct Case {
        const char* name;
        float aheadTop;
        int code;
        bool onGround;
    };
    // From x = 0.5 at 0.1 a frame the edge at x = 1 is about five frames away, so ten are enough
    // to meet it. A move that ignored the edge would end near 1.5; the bound on `at.x` allows one
    // step past it.
    for (const Case& c : {Case{"drop", -1.5f, 0, false}, Case{"step", 1.5f, 2, true}}) {
        SCOPED_TRACE(c.name);
        MovementWorld world;
        world.Ground(-5, 1, -5, 5, 0);
        world.Ground(1, 10, -5, 5, c.aheadTop);
        auto* mover = world.Character(Vector3(0.5f, 0, 0));
        mover->enableQingGong = true;
        std::vector<int> codes;
        mover->SetMoveCallback([&](int code) { codes.push_back(code); });
        mover->MoveTo(Vector3(5, 0, 0), 3.0f);  // 0.1 a frame
        world.frames.Step(10);
        EXPECT_EQ(codes, std::vector<int>{c.code});
        EXPECT_EQ(mover->IsOnGround(), c.onGround);
        EXPECT_FALSE(mover->isMoving());
        const Vector3 at = mover->transform()->position();
        if (c.onGround) EXPECT_NEAR(at.y, 0.0f, 1e-3f) << "stays where it was";
        else EXPECT_LE(at.y, 0.0f) << "falling";
        EXPECT_LT(at.x, 1.0f + 0.11f);
        auto* jump = mover->gameObject()->GetComponent<Takrel::ActorQingGong>();
        if (c.onGround) {
            EXPECT_TRUE(jump == nullptr || !jump->enabled());
        } else {
            ASSERT_NE(jump, nullptr);
            EXPECT_TRUE(jump->enabled()) << "the fall is the jump component's";
        }
        if (!c.onGround) {
            // Off the ground: new moves and turns are ignored.
            mover->MoveTo(Vector3(-3, 0, 0), 3.0f);
            EXPECT_FALSE(mover->isMoving());
        }
    }
}

TEST_F(MoveableObjectTest, DeepWaterPutsTheCharacterOnTheSurfaceAndCallsEnterWaterOnce) {
    Ground(-10, 10, -10, 10, 0);
    Ground(2, 10, -10, 10, 0.6f, actortests::kWater);
    auto* mover = Character(Vector3(0, 0, 0));
    mover->SetCheckWater(true);
    // The surface lies 0.6 above the ground, so a limit of 0.5 makes this water deep. Raising the
    // limit to 0.7 further down turns the same water shallow and puts the character back on the
    // ground without a frame being stepped.
    mover->SetWaterHeight(0.5f);
    std::vector<bool> water;
    mover->SetEnterWaterCallBack([&](bool in) { water.push_back(in); });
    EXPECT_EQ(water, std::vector<bool>{false}) << "told at once";
    mover->MoveTo(Vector3(6, 0, 0), 6.0f);
    frames.Step(30);
    EXPECT_EQ(water, (std::vector<bool>{false, true}));
    EXPECT_TRUE(mover->IsInWater());
    EXPECT_NEAR(mover->transform()->position().y, 0.6f, 1e-3f);
    mover->SetPosition(Vector3(5, 0, 1));
    EXPECT_EQ(water.size(), 2u) << "same water, no call";

    mover->SetWaterHeight(0.7f);  // now too shallow
    EXPECT_EQ(water, (std::vector<bool>{false, true, false}));
    EXPECT_NEAR(mover->transform()->position().y, 0.0f, 1e-3f);
}

// A fallback height is the transform's own and already holds the vertical offsets.
TEST_F(MoveableObjectTest, FallbackHeightsDoNotTakeTheVerticalOffsetsAgain) {
    auto* mover = Character(Vector3(0, 3, 0));  // no ground anywhere
    mover->SetOffset(Vector3(0, 0.5f, 0));
    // Read after SetOffset, so the test demands no particular height, just that later frames leave
    // it alone. Adding the 0.5 again in each of the ten frames would lift the character by 5
    // units.
    const float held = mover->transform()->position().y;
    mover->MoveTo(Vector3(5, 0, 0), 3.0f);
    frames.Step(10);
    EXPECT_FLOAT_EQ(mover->transform()->position().y, held);
    mover->SetFlyOffset(Vector3(0, 0.25f, 0));
    mover->SetFlyOffset(Vector3(0, 0.25f, 0));
    EXPECT_FLOAT_EQ(mover->transform()->position().y, held);

    // Over found ground the offsets apply in full.
    Ground(-10, 10, -10, 10, 1.0f);
    // About 1 of the 5 units is done, so the character is still moving and this frame finds the
    // new ground: 1.0 + 0.5 + 0.25 = 1.75. The fly offset was set twice but counts once.
    frames.Step();
    EXPECT_NEAR(mover->transform()->position().y, 1.75f, 1e-3f);
}

TEST_F(MoveableObjectTest, FlyingHoldsTheHeightAboveRisingGround) {
    Ground(-10, 2, -10, 10, 0);
    Ground(2, 10, -10, 10, 3);
    auto* mover = Character(Vector3(0, 0, 0));
    mover->SetIsFly(true);
    // Without an argument the call returns the flight height in world space, not the clearance: 0
    // + 2 here, and 3 + 2 = 5 over the raised ground.
    EXPECT_NEAR(mover->SetFlyHeight(), 2.0f, 1e-3f);
    mover->MoveTo(Vector3(5, 0, 0), 6.0f);
    frames.Step(30);
    EXPECT_NEAR(mover->SetFlyHeight(), 5.0f, 1e-3f);
    EXPECT_NEAR(mover->transform()->position().y, 5.0f, 1e-3f);
    mover->SetIsFly(false);
    EXPECT_NEAR(mover->transform()->position().y, 3.0f, 1e-3f);
}

TEST_F(MoveableObjectTest, AFrameOfMovementAllocatesNothing) {
    Ground(-100, 100, -10, 10, 0);
    Ground(-100, 100, -10, 10, -0.2f, actortests::kWater);
    auto* mover = Character(Vector3(0, 0, 0));
    mover->SetCheckWater(true);
    int seen = 0;
    mover->SetMoveUpdateCallback([&](float, float, float) { ++seen; });
    mover->MoveTo(Vector3(90, 0, 0), 3.0f);
    // These frames run before counting starts, so first-use allocations are left out. At 0.1 a
    // frame the 90 units are far from done, so all 23 frames report an update.
    frames.Step(3);
    testsupport::AllocationScope scope;
    frames.Step(20);
    const int count = scope.Count();
    EXPECT_EQ(count, 0);
    EXPECT_EQ(seen, 23);
}

TEST_F(MoveableObjectTest, ResetClearsModesAndCallbacksAndDropsTheJumpComponent) {
    Ground(-10, 10, -10, 10, 0);
    auto* mover = Character(Vector3(0, 0, 0));
    Watch(mover);
    mover->enableQingGong = true;
    mover->SetOffset(Vector3(0, 1, 0));
    // Makes sure there is a component to drop; without it the null check after Reset would prove
    // nothing.
    ASSERT_NE(mover->QingGong(), nullptr);
    mover->MoveTo(Vector3(5, 0, 0), 1);
    mover->Reset();
    EXPECT_FALSE(mover->enableQingGong);
    EXPECT_FALSE(mover->isMoving());
    EXPECT_EQ(mover->gameObject()->GetComponent<Takrel::ActorQingGong>(), nullptr);
    // StopMove reports 0 even when idle, so an empty list shows that the callback is gone and that
    // Reset did not report the move it broke off.
    mover->StopMove();
    EXPECT_TRUE(moves.empty()) << "callbacks cleared";
}

} // namespace
