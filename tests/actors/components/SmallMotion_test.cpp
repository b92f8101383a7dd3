/*
 * Runs two movers well past their arrival and checks that each ends at its goal and reports it
 * exactly once.
 */
#include <gtest/gtest.h>

#include "actors/components/CurveMove.h"
#include "actors/components/FollowTarget.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"

namespace {

using Zemble::Vector3;

TEST(SmallMotionTest, CurveMoveToAPointBelowGoesDownAndFinishesOnce) {
    Zemble::FrameStepper frames;
    auto* mover = Zemble::GameObject::Create("Fx")->AddComponent<Takrel::CurveMove>();
    mover->transform()->SetLocalPosition(Vector3(0, 2, 0));
    int finished = 0;
    mover->MoveTo(Vector3(1, 0, 0), 1.0f, [&] { ++finished; });
    // Ten frames make 1.25 seconds. The move is over with the eighth, and the two after it would
    // show a second callback.
    frames.Step(10, 0.125);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(mover->IsMoveing());
    EXPECT_NEAR(mover->transform()->localPosition().y, 0.0f, 1e-5f) << "the signed difference";
    EXPECT_NEAR(mover->transform()->localPosition().x, 1.0f, 1e-5f);
}

TEST(SmallMotionTest, FollowTargetCallsItsArrivalOnce) {
    Zemble::FrameStepper frames;
    auto* target = Zemble::GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(1, 0, 0));
    auto* follower = Zemble::GameObject::Create("Pet")->AddComponent<Takrel::FollowTarget>();
    follower->speed = 4;
    int arrived = 0;
    follower->Follow(target->transform(), [&] { ++arrived; });
    // Three seconds for a distance of one unit: the many frames spent at the target would each
    // count if the callback were kept after the arrival.
    frames.Step(30, 0.1);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(follower->transform()->position(), Vector3(1, 0, 0));
}

} // namespace
