// The camera follower binding from Lua, against the real component in a stepped engine.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Camera.h"
#include "scene/CameraFollow.h"
#include "scene/CameraFollow2.h"
#include "scene/CameraSnapshot.h"
#include "scene/LoopScene.h"
#include "render/ordering/EffectOrderGroup.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;

// Runs Lua snippets against the camera follower tables and a few other scene tables, then reads
// the same components from C++ to see what the script really changed. Two tests compare a table's
// member names with a fixed list; the others push an engine object into a Lua global, bind or use
// it there, and check both sides. Run gives back an error text, blank on success, while Eval gives
// the result or the error as text. The frame stepper moves the engine on where a test needs
// updates to run between calls.
class CameraBindings : public BindingsFixture {
protected:
    Zemble::FrameStepper frames;
};

// Functions are listed with "()" and variables without, so a member that turns from one kind into
// the other fails the comparison just as a missing one does.
TEST_F(CameraBindings, CameraFollowTableMatchesTheGoldenList) {
    std::vector<std::string> expected = {
        "Bind()", "ChangeAngle()", "ClampRotationAndDistance()", "CreateFocalPoint()", "DOFieldOfView()", "MoveToTarget()", "Pinch()",
        "SetFocalPoint()", "SetIsFlyState()", "Swipe()", "SyncFieldOfView()", "SyncImmediate()", "SyncRotation()",
        "TargetOffset", "SmoothOffsetSpeed", "AllowRotation", "IsChangeAngle", "AllowXRotation", "AllowYRotation", "OriginAngle",
        "RotationSensitivity", "MinPitchAngle", "MaxPitchAngle", "MinYawAngle", "MaxYawAngle", "RotationSmoothing", "AutoSmoothing",
        "AllowZoom", "Distance", "MaxDistance", "BaseMaxDistance", "MinDistance", "SlowDistance", "SlowSpeed", "ZoomSmoothing",
        "autoRotationCD", "autoRotationSpeedX", "autoRotationSpeedY", "bestRotationX", "checkTimeStamp", "raycastDistance",
        "raycastRadios", "Target", "StopCameraUpdate", "AudioListener", "isFreeCtrlCamera", "FieldOfView", "AutoRotation", "MaxAngleY"};
    // Guards the list itself: 13 functions and 36 variables. An entry dropped or doubled while
    // editing shows up here before the larger comparison.
    EXPECT_EQ(expected.size(), 13u + 36u);
    // The vectors are compared element by element, so the hand-grouped names must be put in sorted
    // order first.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Members("CameraFollow"), expected);
}

TEST_F(CameraBindings, CameraFollowFromLua) {
    auto* rig = Zemble::GameObject::Create("Rig");
    ZLua::StackTraits<Zemble::GameObject*>::Push(L(), rig);
    lua_setglobal(L(), "rig");
    ASSERT_EQ(Run("cam = CameraFollow.Bind(rig)"), "");
    // Binding the same object twice must give an equal component, so a script may call Bind again
    // without ending up with a second follower.
    EXPECT_EQ(Eval("cam == CameraFollow.Bind(rig)"), "true");
    Zemble::Ref<CameraFollow> follow(rig->GetComponent<CameraFollow>());
    ASSERT_TRUE(follow);

    // Numbers are stored as floats.
    EXPECT_EQ(Eval("cam.SlowSpeed == -0.005"), "false");
    // The nearest float to -0.005 differs from Lua's double by at most about 2.3e-10. Exact
    // equality therefore fails, while a tolerance of 1e-9 holds.
    EXPECT_EQ(Eval("math.abs(cam.SlowSpeed + 0.005) < 1e-9"), "true");
    // 7.25, 20, 10 and 30 have exact float forms, so the checks below can compare for equality
    // without a tolerance.
    ASSERT_EQ(Run("cam.Distance = 7.25 cam.AllowZoom = false cam.OriginAngle = Vector2.New(20, 10) cam.MaxAngleY = 30"), "");
    EXPECT_EQ(follow->Distance, 7.25f);
    EXPECT_FALSE(follow->AllowZoom);
    EXPECT_EQ(follow->OriginAngle, Zemble::Vector2(20, 10));
    EXPECT_EQ(follow->MaxAngleY(), 30.0f);

    // A copy read from a vector variable changes nothing until assigned back.
    ASSERT_EQ(Run("local o = cam.TargetOffset o.y = 3"), "");
    EXPECT_EQ(follow->TargetOffset, Zemble::Vector3(0, 0, 0));
    ASSERT_EQ(Run("local o = cam.TargetOffset o.y = 3 cam.TargetOffset = o"), "");
    EXPECT_EQ(follow->TargetOffset, Zemble::Vector3(0, 3, 0));

    // The host lets scripts switch free control off (the setter stores the value).
    ASSERT_EQ(Run("cam.isFreeCtrlCamera = false"), "");
    EXPECT_EQ(Eval("cam.isFreeCtrlCamera"), "false");

    // Target: the focal point moves to a new target; a destroyed one reads nil.
    auto* hero = Zemble::GameObject::Create("Hero");
    hero->transform()->SetPosition(Zemble::Vector3(4, 0, 4));
    ZLua::StackTraits<Zemble::Transform*>::Push(L(), hero->transform());
    lua_setglobal(L(), "heroT");
    ASSERT_EQ(Run("cam.Target = heroT"), "");
    EXPECT_EQ(Eval("cam.Target == heroT"), "true");
    // The global heroT and the camera still refer to the transform when its object goes, which is
    // the case the next read covers.
    Zemble::Object::DestroyImmediate(hero);
    EXPECT_EQ(Eval("cam.Target"), "nil");

    // CreateFocalPoint takes no argument or a nil. The two forms are why its failure in the table
    // below speaks of invalid arguments and not of an argument count.
    ASSERT_EQ(Run("cam:CreateFocalPoint() cam:CreateFocalPoint(nil) cam:SetIsFlyState(true) cam:Swipe(1, 0) cam:Pinch(1)"), "");
    // These frames run with the target already destroyed and after the fly, swipe and pinch calls,
    // so the follower is updated in that state before the error cases.
    frames.Step(3);

    struct Case {
        const char* code;
        const char* error;
    };
    // A colon call passes the object as the first argument, so the counts are one higher than
    // written: cam:Swipe(1) reports '2' and cam:Pinch(1, 2) reports '3'. The dot call with nil
    // puts nil in the object's place and gives the null-reference text.
    const Case cases[] = {
        {"cam:CreateFocalPoint(nil, nil)", "invalid arguments to method: CameraFollow.CreateFocalPoint"},
        {"cam:Swipe(1)", "no overload for method takes '2' arguments"},
        {"cam:Pinch(1, 2)", "no overload for method takes '3' arguments"},
        {"CameraFollow.Bind(nil)", ZLua::LuaStack::NullReferenceText()},
        {"CameraFollow.Pinch(nil, 1)", ZLua::LuaStack::NullReferenceText()},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalFirstLine(c.code), std::string("error: ") + c.error) << c.code;
    // A method name can't be assigned to. Run is used because an assignment is a statement and has
    // no value to evaluate.
    EXPECT_THAT(Run("cam.SetIsFlyState = 1"), HasSubstr("does not exist"));

    // Variables of a destroyed camera name themselves.
    Zemble::Object::DestroyImmediate(rig);
    // Compare the destroyed target above: there the camera lived and Target read nil, here the
    // camera itself is gone and the read is an error.
    EXPECT_EQ(Eval("cam.Target"), "error: attempt to index Target on a nil value");
}

TEST_F(CameraBindings, SceneAndSecondCameraTablesMatchTheGoldenLists) {
    struct Golden {
        const char* path;
        std::vector<std::string> members;
    };
    // Each entry pairs a table name with its full member list, with the same "()" mark for
    // functions. The order here is free, since a copy is sorted before the comparison.
    const std::vector<Golden> tables = {
        {"CameraFollow2", {"Bind()", "ClampRotationAndDistance()", "DOFieldOfView()", "MoveToTarget()", "Pinch()", "Swipe()", "SyncFieldOfView()",
                           "SyncImmediate()", "SyncRotation()", "TargetOffset", "SmoothOffsetSpeed", "AllowRotation", "AllowXRotation",
                           "AllowYRotation", "OriginAngle", "RotationSensitivity", "MinPitchAngle", "MaxPitchAngle", "MinYawAngle", "MaxYawAngle",
                           "RotationSmoothing", "AutoSmoothing", "AllowZoom", "Distance", "MaxDistance", "MinDistance", "ZoomSmoothing", "Target",
                           "AudioListener", "FieldOfView"}},
        {"LoopScene", {"SwitchRt()", "mSpeed", "s1", "s2", "s3", "offset1", "offset2", "offset3", "width", "height", "ground_size", "camera"}},
        {"CameraSnapshot", {"DelSnapShotImg()", "SnapShot()"}},
        {"EffectOrderGroup", {"OnGameStop()", "RefreshRenderOrder()"}},
    };
    for (const Golden& g : tables) {
        std::vector<std::string> expected = g.members;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Members(g.path), expected) << g.path;
    }
    // Reading the absent constructor gives nil and no error, so a script can test for it.
    EXPECT_EQ(Eval("EffectOrderGroup.New"), "nil");
}

TEST_F(CameraBindings, CameraFollow2FieldOfViewAndTarget) {
    auto* rig = Zemble::GameObject::Create("Rig2");
    auto* child = Zemble::GameObject::Create("Eye");
    // The camera sits on a child, not on the rig that is bound, so the later field-of-view checks
    // also show that the component reaches a camera below it.
    child->transform()->SetParent(rig->transform());
    Zemble::Ref<Zemble::Camera> eye(child->AddComponent<Zemble::Camera>());
    ZLua::StackTraits<Zemble::GameObject*>::Push(L(), rig);
    lua_setglobal(L(), "rig");
    ASSERT_EQ(Run("cam = CameraFollow2.Bind(rig)"), "");
    EXPECT_EQ(Eval("cam == CameraFollow2.Bind(rig)"), "true");
    frames.Step();

    // Setting the stored value does nothing, not even a sync of the camera.
    eye->fieldOfView = 60;
    // The stored value is 45 while the camera was set to 60 by hand. A setter that synced
    // regardless would pull the camera back to 45, so the 60 left in place proves the early exit;
    // 50 differs from the stored value and does reach the camera.
    ASSERT_EQ(Run("cam.FieldOfView = 45"), "");
    EXPECT_EQ(eye->fieldOfView, 60.0f);
    ASSERT_EQ(Run("cam.FieldOfView = 50"), "");
    EXPECT_EQ(eye->fieldOfView, 50.0f);
    EXPECT_EQ(Eval("cam.FieldOfView"), "50");

    // Assigning a target moves the focal point to it at once.
    Zemble::Ref<CameraFollow2> follow(rig->GetComponent<CameraFollow2>());
    auto* hero = Zemble::GameObject::Create("Hero2");
    hero->transform()->SetPosition(Zemble::Vector3(3, 1, 2));
    ZLua::StackTraits<Zemble::Transform*>::Push(L(), hero->transform());
    lua_setglobal(L(), "heroT");
    // The offset has to be assigned before the target, because the target's setter places the
    // focal point using it. Position (3, 1, 2) plus offset (0, 2, 0) gives (3, 3, 2), with no
    // frame stepped in between.
    ASSERT_EQ(Run("cam.TargetOffset = Vector3.New(0, 2, 0) cam.Target = heroT"), "");
    ASSERT_TRUE(follow->focalPoint());
    EXPECT_EQ(follow->focalPoint()->position(), Zemble::Vector3(3, 3, 2));
    EXPECT_EQ(Eval("CameraFollow2.Bind(nil)"), std::string("error: ") + ZLua::LuaStack::NullReferenceText());
    EXPECT_EQ(Eval("cam:Swipe(1)"), "error: no overload for method takes '2' arguments");
}

TEST_F(CameraBindings, LoopSceneFieldsSnapshotAndEffectOrder) {
    auto* go = Zemble::GameObject::Create("Loop");
    Zemble::Ref<LoopScene> loop(go->AddComponent<LoopScene>());
    ZLua::StackTraits<LoopScene*>::Push(L(), loop.get());
    lua_setglobal(L(), "loop");
    // Integer fields drop the fraction towards zero: 640.9 becomes 640 and -0.5 becomes 0, where
    // rounding down would give -1. The object field s1 accepts nil.
    ASSERT_EQ(Run("loop.width = 640.9 loop.height = -0.5 loop.mSpeed = 2 loop.s1 = nil"), "");
    EXPECT_EQ(loop->width, 640);
    EXPECT_EQ(loop->height, 0);
    EXPECT_EQ(loop->mSpeed, 2.0f);
    EXPECT_EQ(Eval("loop.ground_size"), "38");
    // The argument count fits but the type doesn't, so the message must be about the type
    // expected.
    EXPECT_THAT(Eval("loop:SwitchRt(loop)"), HasSubstr("expected, got"));

    ASSERT_EQ(Run("EffectOrderGroup.OnGameStop()"), "");
    EXPECT_EQ(EffectOrderGroup::nextOffset(), 0);
    // These functions are called with a dot and have no object argument, so the reported counts
    // equal the arguments written: '1' here and '0' below.
    EXPECT_EQ(Eval("EffectOrderGroup.OnGameStop(1)"), "error: no overload for method takes '1' arguments");
    EXPECT_EQ(Eval("EffectOrderGroup.RefreshRenderOrder()"), "error: no overload for method takes '0' arguments");
}

} // namespace
} // namespace BindingsTest
