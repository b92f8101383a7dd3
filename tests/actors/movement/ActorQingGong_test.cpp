/*
 * Plays jumps in a small physics world and checks the states reported, the body's velocity and
 * where the character ends up. A jump goes from a MoveableObject to its ActorQingGong component,
 * with the motion described by an ActorQingGongObject asset whose curves can each be switched on.
 * Time advances only through the frame stepper, so a test starts a jump, steps, and then looks.
 * The walk map and its logical origin and cell size are static on MoveableObject and shared by
 * every character, which is why the fixture resets them after each test.
 */
#include "actors/movement/ActorQingGong.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "MovementWorld.h"
#include "WalkMapFixture.h"
#include "actors/movement/ActorQingGongObject.h"
#include "actors/movement/GridFindWay.h"
#include "actors/movement/MoveableObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Rigidbody.h"

namespace {

using actortests::MovementWorld;
using Takrel::ActorQingGong;
using Takrel::ActorQingGongObject;
using Takrel::GridFindWay;
using Takrel::MoveableObject;
using Takrel::QingGongState;
using Zemble::AnimationCurve;
using Zemble::Vector3;

// A map of `width` x `height` cells, code 1 (walkable) on rows below `walkableRows`, 0 above.
std::shared_ptr<GridFindWay> Map(int width, int height, int walkableRows) {
    // Cells are stored row by row with z as the row, so (x, z) sits at z * width + x.
    std::vector<uint8_t> cells(static_cast<size_t>(width * height), 0);
    for (int z = 0; z < walkableRows; ++z)
        for (int x = 0; x < width; ++x) cells[static_cast<size_t>(z * width + x)] = 1;
    // Built at the full size of the map, so loading does not have to enlarge its buffers.
    auto grid = std::make_shared<GridFindWay>(width, height, width * height);
    EXPECT_TRUE(grid->NewLoadData(width, height, actortests::MapText(cells), width * height));
    return grid;
}

class ActorQingGongTest : public ::testing::Test, public MovementWorld {
protected:
    // Reported states in order, each with the fixed time at which it arrived.
    std::vector<std::pair<QingGongState, float>> states;

    // Without this reset a map set by one test would still decide landable cells and edges in the
    // next.
    void TearDown() override {
        MoveableObject::SetGridFindWay(nullptr);
        MoveableObject::SetLogicMap(0, 0, 1, 1);
    }

    MoveableObject* Jumper(const Vector3& at) {
        auto* mover = Character(at);
        mover->enableQingGong = true;
        // The callback writes into the fixture, so the mover must not report states after the
        // fixture is gone.
        mover->SetStateChangeCallBack([this](QingGongState s) { states.emplace_back(s, Zemble::Time::fixedTime()); });
        return mover;
    }

    // A null curve leaves its enable flag alone, so the asset behaves as if it had no motion on
    // that axis.
    static ActorQingGongObject* Asset(const AnimationCurve* vertical, const AnimationCurve* horizon) {
        auto* asset = ActorQingGongObject::New();
        if (vertical) {
            asset->verticalCurve = *vertical;
            asset->enableVerticalCurve = true;
        }
        if (horizon) {
            asset->horizonCurve = *horizon;
            asset->enableHorizonCurve = true;
        }
        return asset;
    }
};

TEST_F(ActorQingGongTest, AJumpWithoutCurvesIsReadyAtOnceAndLandsAfterOneSecondIdle) {
    Ground(-10, 10, -10, 10, 0);
    auto* mover = Jumper(Vector3(0, 0, 0));
    auto* asset = Asset(nullptr, nullptr);
    EXPECT_EQ(asset->Time(), 0.0f);
    // Taken before the jump so the landing time can be measured from it.
    const float start = Zemble::Time::fixedTime();
    mover->Jump(asset);
    frames.StepSeconds(0.1);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].first, QingGongState::ReadyToGround);
    EXPECT_FALSE(mover->IsOnGround());

    // With the 0.1 s already stepped this reaches 1.3 s, past the landing expected at about 1.0 s.
    frames.StepSeconds(1.2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].first, QingGongState::OnGround);
    EXPECT_NEAR(states[1].second - start, 1.0f, 0.05f);
    EXPECT_TRUE(mover->IsOnGround());
    EXPECT_FALSE(mover->QingGong()->enabled());
    EXPECT_EQ(mover->QingGong()->body(), nullptr) << "the body goes with the disable";
    EXPECT_NEAR(mover->transform()->position().y, 0.0f, 1e-4f) << "no motion without curves";
}

TEST_F(ActorQingGongTest, AssetTimeIsTheLatestLastKeyOfTheEnabledCurves) {
    const AnimationCurve up = AnimationCurve::Constant(0, 0.8f, 3);
    const AnimationCurve ahead = AnimationCurve::Constant(0, 1.2f, 3);
    // The larger of the last keys at 0.8 and 1.2 wins; with the horizontal curve left out, 0.8
    // remains.
    EXPECT_FLOAT_EQ(Asset(&up, &ahead)->Time(), 1.2f);
    EXPECT_FLOAT_EQ(Asset(&up, nullptr)->Time(), 0.8f);
    auto* set = Asset(&up, &ahead);
    // An explicit time takes precedence over the length of the curves.
    set->time = 5;
    EXPECT_FLOAT_EQ(set->Time(), 5.0f);
}

TEST_F(ActorQingGongTest, ForceLandingActsOnceAtLeastTenDownUntilReenabled) {
    Ground(-10, 10, -10, 10, 0);
    auto* mover = Jumper(Vector3(0, 0, 0));
    // A constant 5 until 2 s, so at 0.3 s the character is still being carried upward.
    const AnimationCurve up = AnimationCurve::Constant(0, 2, 5);
    auto* asset = Asset(&up, nullptr);
    mover->Jump(asset);
    frames.StepSeconds(0.3);
    ActorQingGong* jump = mover->QingGong();
    ASSERT_NE(jump->body(), nullptr);
    EXPECT_FLOAT_EQ(jump->body()->velocity().y, 5.0f);

    mover->ForceLanding();
    EXPECT_TRUE(jump->isForceLanding());
    EXPECT_FLOAT_EQ(jump->body()->velocity().y, -10.0f);
    // A speed slower than the forced 10 makes a repeated push visible: had the second call acted,
    // y would be -10 again.
    jump->body()->SetVelocity(Vector3(0, -3, 0));
    mover->ForceLanding();
    EXPECT_FLOAT_EQ(jump->body()->velocity().y, -3.0f) << "the second call does nothing";
    jump->AdjustMoveMent(1, 0);
    EXPECT_EQ(jump->moveDirection(), Vector3::zero) << "no steering while forced down";

    jump->AddJumpForce(asset, 0);
    EXPECT_TRUE(jump->isForceLanding()) << "a new jump keeps the forced landing";
    // Disabling drops the body, so nothing after this may rely on the body read earlier.
    jump->SetEnabled(false);
    jump->SetEnabled(true);
    EXPECT_FALSE(jump->isForceLanding());
}

// With autoJump the jump may not carry the character off the walk map: it loses its forward
// motion at the edge and drops straight down; without it the jump flies on.
TEST_F(ActorQingGongTest, AutoJumpStopsAtTheEdgeOfTheWalkMap) {
    for (bool autoJump : {true, false}) {
        SCOPED_TRACE(autoJump ? "autoJump" : "free");
        // A fresh world for each pass keeps the ground and character of the first jump out of the
        // second.
        MovementWorld world;
        world.Ground(-5, 5, -5, 10, 0);
        world.Ground(-5, 5, 10, 40, -0.5f);
        // Rows 0 to 9 are walkable, so with a cell size of 1 the edge lies at z = 10.
        MoveableObject::SetGridFindWay(Map(4, 20, 10));
        MoveableObject::SetLogicMap(0, 0, 1, 1);
        auto* mover = world.Character(Vector3(1.5f, 0, 2.5f));
        mover->enableQingGong = true;
        const AnimationCurve up = AnimationCurve::Constant(0, 0.3f, 2);
        // 5 units a second for 2 s would carry the jump from z 2.5 to about 12.5, well over the
        // edge.
        const AnimationCurve ahead = AnimationCurve::Constant(0, 2.0f, 5);
        mover->SimpleJump(Asset(&up, &ahead), Vector3(1.5f, 0, 30), autoJump);
        world.frames.StepSeconds(2.5);
        const Vector3 at = mover->transform()->position();
        if (autoJump) {
            // The range checks both sides: the jump must come close to the edge, yet stay in the
            // last walkable row.
            EXPECT_GE(at.z, 9.8f);
            EXPECT_LT(at.z, 10.0f);
            EXPECT_FALSE(mover->QingGong()->autoJump) << "spent at the edge";
        } else {
            EXPECT_GT(at.z, 11.0f);
        }
        EXPECT_NEAR(at.x, 1.5f, 1e-3f) << "aimed straight ahead";
    }
}

TEST_F(ActorQingGongTest, StopQinggongReturnsToTheLastLandableStartOrStaysPut) {
    Ground(-10, 10, -10, 30, 0);
    auto* mover = Jumper(Vector3(-3, 0, 1));  // outside the map: not landable
    const AnimationCurve up = AnimationCurve::Constant(0, 0.5f, 2);
    auto* asset = Asset(&up, nullptr);
    MoveableObject::SetGridFindWay(Map(4, 20, 10));

    mover->Jump(asset);
    frames.StepSeconds(0.2);
    const Vector3 inAir = mover->transform()->position();
    mover->StopQinggong();
    EXPECT_EQ(states.back().first, QingGongState::Stop);
    // Stopping marks the character as grounded even though it is left in mid-air.
    EXPECT_TRUE(mover->IsOnGround());
    EXPECT_EQ(mover->transform()->position(), inAir) << "no landable start recorded: stays, not the origin";

    // Cell (2, 3) is walkable, so the jump that starts here is recorded as a place to return to.
    mover->SetPosition(Vector3(2.5f, 0, 3.5f));
    mover->Jump(asset);
    frames.StepSeconds(0.2);
    mover->SetPosition(Vector3(2.5f, 0, 15.5f));  // a blocked cell
    // Row 15 is blocked, so this start must not replace the one recorded at (2.5, 3.5).
    mover->Jump(asset);
    frames.StepSeconds(0.2);
    mover->StopQinggong();
    EXPECT_EQ(mover->transform()->position(), Vector3(2.5f, 0, 3.5f));
}

TEST_F(ActorQingGongTest, CellsAreFlooredSoPointsJustOutsideTheMapAreOutside) {
    MoveableObject::SetGridFindWay(Map(4, 4, 4));
    MoveableObject::SetLogicMap(10, 20, 2, 2);
    struct Probe {
        float x, z;
        bool valid;
    };
    // With origin 10 and cell size 2, x = 9.5 gives -0.25, which floors to cell -1; truncation
    // would give 0 and count it as inside. At the far side 17.9 gives 3.95, cell 3, and 18.0 gives
    // cell 4, one past the map.
    for (const Probe& p : {Probe{10.0f, 20.0f, true}, Probe{9.5f, 20.5f, false}, Probe{10.5f, 19.5f, false},
                           Probe{17.9f, 27.9f, true}, Probe{18.0f, 20.0f, false}}) {
        EXPECT_EQ(ActorQingGong::IsValidArea(Vector3(p.x, 0, p.z)), p.valid) << p.x << ", " << p.z;
    }
    MoveableObject::SetLogicMap(0, 0, 0, 1);
    EXPECT_FALSE(ActorQingGong::IsValidArea(Vector3(1, 0, 1))) << "a zero cell size maps nothing";
    MoveableObject::SetLogicMap(0, 0, 1, 1);
    // The cell number for this point is far beyond the int range, so it has to be rejected before
    // it is used as an index.
    EXPECT_FALSE(ActorQingGong::IsValidArea(Vector3(3e38f, 0, 1)));
}

} // namespace

namespace {

// The owner's state callback removes the jumping character, at once or at the end of the frame,
// when it is ready to land (inside the fixed step) or as it lands.
TEST_F(ActorQingGongTest, TheStateCallbackMayRemoveTheJumper) {
    struct Case {
        const char* name;
        QingGongState when;
        bool atOnce;
    };
    const Case cases[] = {
        {"ready to land, at once", QingGongState::ReadyToGround, true},
        {"ready to land, end of frame", QingGongState::ReadyToGround, false},
        {"landing, at once", QingGongState::OnGround, true},
        {"landing, end of frame", QingGongState::OnGround, false},
    };
    Ground(-10, 10, -10, 10, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* mover = Character(Vector3(0, 0, 0));
        mover->enableQingGong = true;
        // The reference turns false once the object is destroyed, which lets both the callback and
        // the final check see whether the character is gone.
        Zemble::Ref<Zemble::GameObject> jumper = mover->gameObject();
        int calls = 0;
        // The counter and the reference are captured by reference, so all stepping that can
        // trigger the callback has to happen within this loop pass.
        mover->SetStateChangeCallBack([&, c](QingGongState s) {
            if (s != c.when || !jumper) return;
            ++calls;
            if (c.atOnce) Zemble::Object::DestroyImmediate(jumper.get());
            else Zemble::Object::Destroy(jumper.get());
        });
        mover->Jump(Asset(nullptr, nullptr));
        // Long enough for the ready state and for the landing one second after the start.
        frames.StepSeconds(1.5);
        // Exactly one report, also when the removal waits for the end of the frame.
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(jumper);
    }
}

} // namespace
