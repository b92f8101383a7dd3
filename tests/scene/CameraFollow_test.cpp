// The camera rigs on the stepped clock with real colliders: zoom and tilt, the ground hold, the
// automatic turn, the obstacle pull-in, the field-of-view tween, and the plain variant.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/render/Camera.h"
#include "platform/tween/TweenDriver.h"
#include "scene/CameraFollow.h"
#include "scene/CameraFollow2.h"
#include "support/LogCapture.h"

using namespace Zemble;

namespace {

constexpr int kWalkable = 8;
constexpr int kWater = 4;  // the engine's built-in "Water"

class CameraRigTest : public ::testing::Test {
protected:
    FrameStepper frames;
    Ref<GameObject> target;
    Ref<GameObject> rig;
    Ref<Camera> camera;

    void SetUp() override {
        // Layer 8 has no built-in name, so it is named here before any rig looks for walkable
        // ground; Water needs no such call.
        LayerMask::SetLayerName(kWalkable, "Walkable");
        target = GameObject::Create("Hero");
        rig = GameObject::Create("Rig");
        GameObject* eye = GameObject::Create("Eye");
        // With false the eye keeps its local values under the rig, and the next line then places
        // it 2 units behind. Later tests measure the pull-in against this -2.
        eye->transform()->SetParent(rig->transform(), false);
        eye->transform()->SetLocalPosition({0, 0, -2});
        camera = eye->AddComponent<Camera>();
    }
    // A box whose top face lies at `top`, 40 wide, centred under (x, z).
    static GameObject* Ground(float top, int layer, float x = 0, float z = 0) {
        GameObject* go = GameObject::Create("Ground");
        go->SetLayer(layer);
        // The box is 1 high, so its centre sits half a unit below the wanted surface: a top of 20
        // puts the centre at 19.5 and the box spans 19 to 20.
        go->transform()->SetPosition({x, top - 0.5f, z});
        go->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        return go;
    }
    CameraFollow* Follow() {
        CameraFollow* follow = CameraFollow::Bind(rig.get());
        // Binding the same rig twice must return the existing component instead of adding a second
        // one.
        EXPECT_EQ(CameraFollow::Bind(rig.get()), follow);
        follow->SetTarget(target->transform());
        return follow;
    }
};

TEST_F(CameraRigTest, PinchesZoomInSlowBandsAndStayWithinTheLimits) {
    CameraFollow* follow = Follow();
    follow->Pinch(10);
    // The distance starts at 13 and a pinch of 10 takes off 0.3, or 0.03 per unit.
    EXPECT_NEAR(follow->Distance, 12.7f, 1e-5f);
    // Close to the target the same pinch moves only 0.05, so 1.3 becomes 1.25.
    follow->Distance = 1.3f;
    follow->Pinch(10);
    EXPECT_NEAR(follow->Distance, 1.25f, 1e-5f);
    for (int i = 0; i < 100; ++i) follow->Pinch(10);
    EXPECT_FLOAT_EQ(follow->Distance, follow->MinDistance);
    follow->MaxDistance = 8;  // lowered while blocked; a pinch still goes up to the base limit
    for (int i = 0; i < 200; ++i) follow->Pinch(-10);
    EXPECT_FLOAT_EQ(follow->Distance, follow->BaseMaxDistance);
    // The pinch respects the base limit, while the clamp applies the current MaxDistance; that is
    // why the distance drops from the base limit to 8 only here.
    follow->ClampRotationAndDistance();
    EXPECT_FLOAT_EQ(follow->Distance, 8.0f);

    follow->isLookEditScene = true;
    for (int i = 0; i < 200; ++i) follow->Pinch(-10);
    EXPECT_GT(follow->Distance, 13.0f);
    // A pitch of 80 lies beyond the 55 that swipes are held to elsewhere, so it would not survive
    // a normal clamp.
    follow->ChangeAngle({80, 0});
    follow->ClampRotationAndDistance();
    EXPECT_GT(follow->Distance, 13.0f);
    EXPECT_FLOAT_EQ(follow->goalAngles().x, 80.0f) << "the edit view clamps nothing";
}

TEST_F(CameraRigTest, AVerticalSwipeAtTheLowestPitchZoomsByTwiceItsAmountWhileThereIsRoom) {
    CameraFollow* follow = Follow();
    // 15 is the lowest pitch. There an upward tilt is impossible, so the swipe turns into a zoom
    // of 2 * 0.03 = 0.06 per unit.
    follow->ChangeAngle({15, 0});
    follow->Swipe(0, 1);
    EXPECT_NEAR(follow->Distance, 13.0f - 0.06f, 1e-5f);
    EXPECT_FLOAT_EQ(follow->goalAngles().x, 15.0f);

    follow->Distance = 13;
    follow->Swipe(0, -1);  // no room out: it tilts
    // A swipe tilts by half its amount against its sign: -1 raises the pitch from 15 to 15.5.
    EXPECT_FLOAT_EQ(follow->goalAngles().x, 15.5f);
    follow->ChangeAngle({15, 0});
    follow->Distance = 1;
    follow->Swipe(0, 1);  // no room in: tilts, the clamp holds the limit
    // The tilt alone would give 14.5, which the clamp brings back to 15, and the distance stays at
    // its minimum.
    EXPECT_FLOAT_EQ(follow->goalAngles().x, 15.0f);
    EXPECT_FLOAT_EQ(follow->Distance, 1.0f);

    follow->ChangeAngle({30, 0});
    follow->Swipe(10, 0);
    EXPECT_FLOAT_EQ(follow->goalAngles().y, 5.0f);
    follow->Swipe(0, -100);
    // 30 plus half of 100 would be 80, so the result shows the upper pitch limit of 55.
    EXPECT_FLOAT_EQ(follow->goalAngles().x, 55.0f);
}

TEST_F(CameraRigTest, TheRigStaysOneAndAHalfAboveWalkableAndWaterGround) {
    CameraFollow* follow = Follow();
    frames.Step(3);
    const float free = rig->transform()->position().y;
    // At distance 13 and pitch 30 the height is 13 * 0.5 = 6.5. This free height is also the
    // reference for the ignored layer at the end.
    EXPECT_NEAR(free, 13.0f * std::sin(30.0f * 3.14159265f / 180.0f), 0.2f) << "no ground: the computed height";

    for (int layer : {kWalkable, kWater}) {
        Ref<GameObject> ground(Ground(20, layer));
        frames.Step();
        EXPECT_NEAR(rig->transform()->position().y, 21.5f, 1e-3f) << "layer " << layer;
        // Each ground is removed before the next is made; otherwise the walkable box would still
        // hold the rig while water is being tested.
        Object::DestroyImmediate(ground.get());
    }
    Ref<GameObject> other(Ground(20, 0));
    frames.Step();
    EXPECT_NEAR(rig->transform()->position().y, free, 0.2f) << "other layers do not hold it";
    (void)follow;
}

TEST_F(CameraRigTest, TheAutomaticTurnFlipsAfterOneAndAHalfSecondsOrAtOnceOnAJump) {
    CameraFollow* follow = Follow();
    frames.Step();
    // Without a focal point the late update stands still, so the rig is placed by hand.
    Object::DestroyImmediate(follow->focalPoint()->gameObject());
    follow->SetAutoRotation(true);
    // A quarter second is exact in binary, so six steps add up to exactly 1.5 and the frame of the
    // flip does not depend on rounding.
    const float dt = 0.25f;

    rig->transform()->SetPosition({-3, 0, -10});  // to the target's left: turn -1
    frames.Step(1, dt);
    EXPECT_EQ(follow->autoTurnSign(), -1.0f);
    const float yaw = follow->goalAngles().y;
    // The turn runs at 25 degrees per second from the starting yaw of -5: one step of 0.25 s gives
    // -11.25.
    EXPECT_NEAR(yaw, -5.0f - 25.0f * dt, 1e-4f);

    rig->transform()->SetPosition({3, 0, -10});  // other side, same along value
    // The rig is now on the other side, but five frames reach only 1.25 s. Until the delay is
    // over, the old sign stays and the yaw stands still.
    for (int i = 0; i < 5; ++i) {
        frames.Step(1, dt);
        EXPECT_EQ(follow->autoTurnSign(), -1.0f) << "frame " << i;
        EXPECT_FLOAT_EQ(follow->goalAngles().y, yaw);
    }
    frames.Step(1, dt);  // 1.5 s reached
    EXPECT_EQ(follow->autoTurnSign(), 1.0f);
    // The timer restarts with the flip, and the yaw moves in that same frame, from -11.25 back to
    // -5.
    EXPECT_EQ(follow->autoTurnTimer(), 0.0f);
    EXPECT_NEAR(follow->goalAngles().y, yaw + 25.0f * dt, 1e-4f);

    // A large change of the along value skips the delay, so a single frame is enough to turn the
    // sign.
    rig->transform()->SetPosition({-3, 0, 10});  // in front: along jumps from 10 to -10
    frames.Step(1, dt);
    EXPECT_EQ(follow->autoTurnSign(), -1.0f);
    EXPECT_FLOAT_EQ(follow->autoTurnAlong(), -10.0f);

    follow->AllowYRotation = false;
    frames.Step(1, dt);
    // Blocking yaw rotation merely pauses the turn and keeps its state, whereas switching
    // automatic rotation off resets both the sign and the along value.
    EXPECT_EQ(follow->autoTurnSign(), -1.0f) << "kept without yaw rotation";
    follow->SetAutoRotation(false);
    frames.Step(1, dt);
    EXPECT_EQ(follow->autoTurnSign(), 0.0f);
    EXPECT_EQ(follow->autoTurnAlong(), 0.0f);
}

TEST_F(CameraRigTest, TheObstacleTestPullsInBehindAWallAndRecovers) {
    CameraFollow* follow = Follow();
    follow->IsObstacleCheckOpen = true;
    frames.Step(3);
    EXPECT_FLOAT_EQ(follow->MaxDistance, 13.0f);

    Ref<GameObject> wall(GameObject::Create("Wall"));
    // The wall is 1 thick and spans z from -6.5 to -5.5. At distance 13 and pitch 30 the rig is
    // about 11 units behind the target, so the wall stands between them.
    wall->transform()->SetPosition({0, 0, -6});
    wall->AddComponent<BoxCollider>()->SetSize({100, 100, 1});
    // The limit, the child's offset and the focal offset are checked against bounds instead of
    // exact values, since only the direction of each change matters here.
    frames.Step(30);
    EXPECT_LT(follow->MaxDistance, 6.0f);
    EXPECT_LT(follow->cameraChild()->localPosition().z, 0.0f);
    EXPECT_GT(follow->cameraChild()->localPosition().z, -2.0f) << "pulled towards the rig";
    EXPECT_LT(follow->TargetOffset.y, -0.5f) << "the focal offset sinks while blocked";

    Object::DestroyImmediate(wall.get());
    frames.Step(60);
    // With the wall gone, all the room has to come back, and the child returns to the -2 it was
    // given in SetUp.
    EXPECT_NEAR(follow->MaxDistance, 13.0f, 0.1f);
    EXPECT_NEAR(follow->cameraChild()->localPosition().z, -2.0f, 0.05f);
}

TEST_F(CameraRigTest, TheSameLiveTargetDoesNotMoveTheFocalPoint) {
    CameraFollow* follow = Follow();
    ASSERT_TRUE(follow->focalPoint());
    target->transform()->SetPosition({5, 0, 5});
    follow->SetTarget(target->transform());
    // The focal point was placed while the target stood at the origin. Setting the same target
    // again leaves it there, even though the target has moved to (5, 0, 5).
    EXPECT_EQ(follow->focalPoint()->position(), Vector3::zero);
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({1, 2, 3});
    follow->SetTarget(other->transform());
    // A different target makes the focal point jump to it at once, without a frame in between.
    EXPECT_EQ(follow->focalPoint()->position(), Vector3(1, 2, 3));
    follow->SetTarget(nullptr);
    EXPECT_EQ(follow->Target(), nullptr);

    // The capture has to exist before the calls whose messages it should see.
    testsupport::LogCapture log;
    Transform* focal = follow->focalPoint();
    follow->SetFocalPoint(GameObject::Create("Ignored"));
    EXPECT_EQ(follow->focalPoint(), focal) << "an existing focal point is kept";
    // Once the focal point is destroyed, SetFocalPoint no longer returns early, so the null
    // argument is reached and logged.
    Object::DestroyImmediate(focal->gameObject());
    follow->SetFocalPoint(nullptr);
    EXPECT_TRUE(log.Contains("focal_point null"));
}

TEST_F(CameraRigTest, FreeControlCanBeSwitchedOffAndThenHoldsTheAngles) {
    CameraFollow* follow = Follow();
    follow->SetIsFreeCtrlCamera(false);
    EXPECT_FALSE(follow->isFreeCtrlCamera());
    // Without free control the angles are limited around the starting pitch of 30 and yaw of -5: a
    // yaw of 120 comes back to -5 + 50 = 45. The limit takes effect in the stepped frames, not in
    // ChangeAngle.
    follow->ChangeAngle({55, 120});
    frames.Step(2);
    EXPECT_FLOAT_EQ(follow->goalAngles().x, 30.0f + CameraFollow::BasePitchRange);
    EXPECT_FLOAT_EQ(follow->goalAngles().y, -5.0f + 50.0f);
    follow->SetIsFreeCtrlCamera(true);
    EXPECT_TRUE(follow->isFreeCtrlCamera());
}

TEST_F(CameraRigTest, TheFieldOfViewTweenAdvancesEveryFrameOnGameTime) {
    CameraFollow* follow = Follow();
    follow->SetFieldOfView(50);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    const size_t before = Twine::Tweening::TweenDriver::RunningCount();
    follow->DOFieldOfView(70, 1.0f);
    // Five steps of 0.1 s are half of the one-second tween, so 50 to 70 stands at 60.
    frames.Step(5, 0.1);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
    EXPECT_NEAR(follow->FieldOfView(), 60.0f, 1e-3f);
    // This makes 1.1 s in total, one step beyond the end, so the value must stop at 70 and the
    // finished tween must leave the running count.
    frames.Step(6, 0.1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);
    EXPECT_EQ(Twine::Tweening::TweenDriver::RunningCount(), before);
}

TEST_F(CameraRigTest, DisablingRestsTheCameraAndStopsTheAutomaticTurn) {
    CameraFollow* follow = Follow();
    follow->SetAutoRotation(true);
    frames.Step();
    follow->SetEnabled(false);
    // The resting offset is -3, not the -2 from SetUp, so the check cannot pass by the camera
    // simply staying where it was.
    EXPECT_EQ(camera->transform()->localPosition(), Vector3(0, 0, -3));
    EXPECT_FALSE(follow->AutoRotation());
    // Taken before the rig is destroyed, since the follower goes with it and must not be asked
    // afterwards. The reference turns false once its object is gone.
    Ref<Transform> focal(follow->focalPoint());
    Object::DestroyImmediate(rig.get());
    frames.Step();
    EXPECT_FALSE(focal) << "the focal point goes with the rig";
}

TEST_F(CameraRigTest, TheMainCameraResetFindsTheFollowerAboveTheMainCamera) {
    CameraFollow* follow = Follow();
    frames.Step();
    CameraFollow::ForceResetMainCamera();
    // The reset needs a camera that is both tagged main and enabled. The two early calls each miss
    // one condition and must leave the field of view at 40.
    EXPECT_FLOAT_EQ(follow->FieldOfView(), 40.0f) << "not tagged main: nothing";
    camera->gameObject()->SetTag("MainCamera");
    camera->SetEnabled(false);
    CameraFollow::ForceResetMainCamera();
    EXPECT_FLOAT_EQ(follow->FieldOfView(), 40.0f) << "a disabled main camera: nothing";
    camera->SetEnabled(true);
    CameraFollow::ForceResetMainCamera();
    // The camera sits on the child and the follower on the rig, so the search has to go up the
    // hierarchy. The follower's own value and the camera's are both reset.
    EXPECT_FLOAT_EQ(follow->FieldOfView(), 0.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 0.0f);
}

class CameraVariantTest : public CameraRigTest {
protected:
    // Reuses the rig, target and stepped clock of the base fixture, but binds the plain variant in
    // place of CameraFollow.
    CameraFollow2* Follow2() {
        CameraFollow2* follow = CameraFollow2::Bind(rig.get());
        follow->SetTarget(target->transform());
        return follow;
    }
};

TEST_F(CameraVariantTest, PinchesStayWithinTheLimitsAndTheDistanceStartsAtItsValue) {
    CameraFollow2* follow = Follow2();
    follow->Pinch(10);
    // This variant starts at distance 9, so the same pinch of 10 gives 8.7; the loops then run far
    // past both limits, 1 and 13.
    EXPECT_NEAR(follow->Distance, 8.7f, 1e-5f);
    for (int i = 0; i < 100; ++i) follow->Pinch(10);
    EXPECT_FLOAT_EQ(follow->Distance, 1.0f);
    for (int i = 0; i < 100; ++i) follow->Pinch(-10);
    EXPECT_FLOAT_EQ(follow->Distance, 13.0f);
    // The loops left the distance at 13, so the starting value is put back before the first frame
    // is measured.
    follow->Distance = 9;

    frames.Step();
    EXPECT_NEAR((rig->transform()->position() - follow->focalPoint()->position()).magnitude(), 9.0f, 0.05f)
        << "no drop onto the focal point on the first frame";
    // The raised minimum is not applied on assignment but by the next swipe, even one that moves
    // nothing.
    follow->MinPitchAngle = 50;
    follow->Swipe(0, 0);
    EXPECT_FLOAT_EQ(follow->goalAngles().x, 50.0f) << "a flat swipe still clamps the pitch";
}

TEST_F(CameraVariantTest, OnlyWalkableGroundLiftsTheCameraAndTheLiftDoesNotAccumulate) {
    CameraFollow2* follow = Follow2();
    frames.Step(2);
    // Taken with no ground in the scene, so it can show later that the lift moved the camera
    // alone.
    const float rigHeight = rig->transform()->position().y;
    Ref<GameObject> water(Ground(40, kWater));
    frames.Step(2);
    EXPECT_LT(camera->transform()->position().y, 40.0f) << "water does not lift it";
    Object::DestroyImmediate(water.get());

    Ref<GameObject> ground(Ground(40, kWalkable));
    // Five frames in a row must give the same 40.5, half a unit above the surface. If each lift
    // started from the already lifted offset, the height would grow from frame to frame.
    for (int i = 0; i < 5; ++i) {
        frames.Step();
        EXPECT_NEAR(camera->transform()->position().y, 40.5f, 1e-3f) << "frame " << i;
    }
    EXPECT_NEAR(rig->transform()->position().y, rigHeight, 0.05f) << "the rig itself is not lifted";
    Object::DestroyImmediate(ground.get());
    frames.Step();
    EXPECT_LT(camera->transform()->position().y, 40.0f) << "the local offset comes back";
    (void)follow;
}

} // namespace
