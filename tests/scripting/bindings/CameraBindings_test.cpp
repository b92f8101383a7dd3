// The camera follower binding from Lua, against the real component in a stepped engine.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "scene/CameraFollow.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;

class CameraBindings : public BindingsFixture {
protected:
    Zemble::FrameStepper frames;
};

TEST_F(CameraBindings, CameraFollowTableMatchesTheGoldenList) {
    std::vector<std::string> expected = {
        "Bind()", "ChangeAngle()", "ClampRotationAndDistance()", "CreateFocalPoint()", "DOFieldOfView()", "MoveToTarget()", "Pinch()",
        "SetFocalPoint()", "SetIsFlyState()", "Swipe()", "SyncFieldOfView()", "SyncImmediate()", "SyncRotation()",
        "TargetOffset", "SmoothOffsetSpeed", "AllowRotation", "IsChangeAngle", "AllowXRotation", "AllowYRotation", "OriginAngle",
        "RotationSensitivity", "MinPitchAngle", "MaxPitchAngle", "MinYawAngle", "MaxYawAngle", "RotationSmoothing", "AutoSmoothing",
        "AllowZoom", "Distance", "MaxDistance", "BaseMaxDistance", "MinDistance", "SlowDistance", "SlowSpeed", "ZoomSmoothing",
        "autoRotationCD", "autoRotationSpeedX", "autoRotationSpeedY", "bestRotationX", "checkTimeStamp", "raycastDistance",
        "raycastRadios", "Target", "StopCameraUpdate", "AudioListener", "isFreeCtrlCamera", "FieldOfView", "AutoRotation", "MaxAngleY"};
    EXPECT_EQ(expected.size(), 13u + 36u);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Members("CameraFollow"), expected);
}

TEST_F(CameraBindings, CameraFollowFromLua) {
    auto* rig = Zemble::GameObject::Create("Rig");
    ZLua::StackTraits<Zemble::GameObject*>::Push(L(), rig);
    lua_setglobal(L(), "rig");
    ASSERT_EQ(Run("cam = CameraFollow.Bind(rig)"), "");
    EXPECT_EQ(Eval("cam == CameraFollow.Bind(rig)"), "true");
    Zemble::Ref<CameraFollow> follow(rig->GetComponent<CameraFollow>());
    ASSERT_TRUE(follow);

    // Numbers are stored as floats.
    EXPECT_EQ(Eval("cam.SlowSpeed == -0.005"), "false");
    EXPECT_EQ(Eval("math.abs(cam.SlowSpeed + 0.005) < 1e-9"), "true");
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
    Zemble::Object::DestroyImmediate(hero);
    EXPECT_EQ(Eval("cam.Target"), "nil");

    ASSERT_EQ(Run("cam:CreateFocalPoint() cam:CreateFocalPoint(nil) cam:SetIsFlyState(true) cam:Swipe(1, 0) cam:Pinch(1)"), "");
    frames.Step(3);

    struct Case {
        const char* code;
        const char* error;
    };
    const Case cases[] = {
        {"cam:CreateFocalPoint(nil, nil)", "invalid arguments to method: CameraFollow.CreateFocalPoint"},
        {"cam:Swipe(1)", "no overload for method takes '2' arguments"},
        {"cam:Pinch(1, 2)", "no overload for method takes '3' arguments"},
        {"CameraFollow.Bind(nil)", ZLua::LuaStack::NullReferenceText()},
        {"CameraFollow.Pinch(nil, 1)", ZLua::LuaStack::NullReferenceText()},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalFirstLine(c.code), std::string("error: ") + c.error) << c.code;
    EXPECT_THAT(Run("cam.SetIsFlyState = 1"), HasSubstr("does not exist"));

    // Variables of a destroyed camera name themselves.
    Zemble::Object::DestroyImmediate(rig);
    EXPECT_EQ(Eval("cam.Target"), "error: attempt to index Target on a nil value");
}

} // namespace
} // namespace BindingsTest
