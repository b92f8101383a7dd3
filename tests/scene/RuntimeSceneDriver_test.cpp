// The scene test driver through an installed template loader with fixture templates: spawning,
// keyboard moves, taps, flight, rise limits and the on-screen panels.
#include <gtest/gtest.h>

#include <map>

#include "actors/movement/MoveableObject.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/render/Camera.h"
#include "platform/gestures/TouchDriver.h"
#include "scene/RuntimeSceneDriver.h"
#include "scene/SceneServices.h"
#include "scene/SceneDriver.h"
#include "support/LogCapture.h"
#include "framework/core/GameLayers.h"

using namespace Zemble;
using Takrel::RuntimeSceneDriver;
using testsupport::LogCapture;

namespace {

// Builds a small world with a camera, a walkable ground and an empty "Main" object, and answers
// the driver's load requests from a map. The driver itself is added by Start, so a test can open a
// log capture first or do without the driver.
class RuntimeSceneDriverTest : public ::testing::Test {
protected:
    FrameStepper frames;
    // Keyed by bundle, a slash and the asset name, the same text that is recorded in the request
    // list.
    std::map<std::string, Ref<GameObject>> templates;
    std::vector<std::string> requested;
    Ref<GameObject> main;
    Ref<RuntimeSceneDriver> driver;

    void SetUp() override {
        LayerMask::SetLayerName(8, "Walkable");
        templates["scenes_prefab/CameraFollow.prefab"] = GameObject::CreateTemplate("CameraRig");
        templates["actors/role/1201001_prefab/1201001.prefab"] = GameObject::CreateTemplate("Hero");
        // Requests are noted before the lookup, so failed ones are listed too. An unknown key
        // gives null, which is how the tests play a missing asset.
        SceneServices::Get().loadGameObject = [this](const std::string& bundle, const std::string& asset) -> GameObject* {
            requested.push_back(bundle + "/" + asset);
            auto it = templates.find(bundle + "/" + asset);
            return it == templates.end() ? nullptr : it->second.get();
        };
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        eye->transform()->SetPosition({0, 10, -10});
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(GameLayers::Walkable());
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        // The box is 1 high and centred at -0.5, which puts the walkable surface at height 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        main = GameObject::Create("Main");
    }
    void TearDown() override {
        // The installed function captures the fixture, so it must not stay in the shared services
        // once the fixture is gone. Touch state is static as well and is cleared for the next
        // test.
        SceneServices::Get().loadGameObject = nullptr;
        Fingertip::Touch::TouchDriver::ClearAll();
    }
    // A failed ASSERT here returns from this helper alone; the calling test goes on.
    void Start() {
        driver = main->AddComponent<RuntimeSceneDriver>();
        ASSERT_TRUE(driver->role);
    }
};

} // namespace

// The number is divided by 1000 without a remainder: 1201001 gives 1201 and 999 gives 0. A name
// that does not start with a number gives an empty path, not a path with a zero.
TEST(RuntimeSceneDriverNames, TheControllerPathTakesTheCharacterNumberInThousands) {
    EXPECT_EQ(RuntimeSceneDriver::ControllerPath("1201001.prefab"), "TestController/Role/1201_ Controller2");
    EXPECT_EQ(RuntimeSceneDriver::ControllerPath("999.prefab"), "TestController/Role/0_ Controller2");
    EXPECT_EQ(RuntimeSceneDriver::ControllerPath("hero.prefab"), "");
    EXPECT_EQ(RuntimeSceneDriver::ControllerPath(".prefab"), "");
}

TEST_F(RuntimeSceneDriverTest, TheDefaultCharacterAndTheRigComeThroughTheInstalledLoader) {
    LogCapture log;
    Start();
    // The list is compared as a whole, so the order counts: rig, character, then the shadow
    // projector. The projector has no template, and its failure is logged without stopping the
    // start.
    EXPECT_EQ(requested, (std::vector<std::string>{"scenes_prefab/CameraFollow.prefab", "actors/role/1201001_prefab/1201001.prefab",
                                                   "misc/projector_prefab/HardShadowProjector.prefab"}));
    EXPECT_NE(driver->roleMover.get(), nullptr);
    EXPECT_EQ(driver->actorAsset.AssetName(), "1201001.prefab");
    EXPECT_NE(GameObject::Find("TouchDriver"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "HardShadowProjector.prefab"));
}

TEST_F(RuntimeSceneDriverTest, WAndDInOneFrameLetDDecide) {
    Start();
    Input::QueueKeyDown(KeyCode::W);
    Input::QueueKeyDown(KeyCode::D);
    // Ten steps of 0.1 make one second of walking. If the two keys were added up, z would grow
    // along with x; it has to stay near 0.
    frames.Step(10, 0.1);
    Vector3 p = driver->role->transform()->position();
    EXPECT_GT(p.x, 1.0f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
}

TEST_F(RuntimeSceneDriverTest, FlightTakesOffOnceIgnoresTapsAndRisesOnlyBelowTheLimit) {
    Start();
    // Landing while on the ground must not begin a landing.
    driver->Land();
    EXPECT_FALSE(driver->landing);
    driver->flyHeight = 10;
    driver->Fly();
    EXPECT_TRUE(driver->takingOff);
    // 11 steps of 0.1 are 1.1 seconds, enough for the take-off to finish and the flying speed to
    // apply. A second Fly in the air must not start another take-off.
    frames.Step(11, 0.1);
    EXPECT_FALSE(driver->takingOff);
    EXPECT_TRUE(driver->flying);
    EXPECT_FLOAT_EQ(driver->moveSpeed, 15);
    driver->Fly();
    EXPECT_FALSE(driver->takingOff);

    Fingertip::Touch::Gesture tap;
    tap.position = {0, 0};
    driver->OnSimpleTap(&tap);
    EXPECT_FALSE(driver->roleMover->isMoving());

    // The limit is checked against the height before the rise, not after it. At 119 nothing
    // happens, while 118.5 is still below, so the full step of 2 is made and ends at 120.5.
    driver->flyHeight = 119;
    driver->Rise();
    frames.Step(3, 0.1);
    EXPECT_FLOAT_EQ(driver->flyHeight, 119);
    // Opened after the refused rise, so the message found belongs to the rise that took place.
    LogCapture log;
    driver->flyHeight = 118.5f;
    driver->Rise();
    frames.Step(3, 0.1);
    EXPECT_FLOAT_EQ(driver->flyHeight, 120.5f);
    EXPECT_TRUE(log.Contains(LogType::Error, "====="));
}

TEST_F(RuntimeSceneDriverTest, ThePanelsDrawTheirLabelsAndButtons) {
    Start();
    frames.Step(2);
    auto speed = GUIRecorder::Find("Speed:");
    ASSERT_FALSE(speed.empty());
    EXPECT_EQ(speed[0].rect, Rect(5, 5, 100, 25));
    EXPECT_FALSE(GUIRecorder::Find("飞行切换：").empty());
    EXPECT_FALSE(GUIRecorder::Find("关闭此面板").empty());
    EXPECT_FALSE(GUIRecorder::Find("飞行").empty());
    EXPECT_FALSE(GUIRecorder::Find("降落").empty());
    // The height label and the rise button depend on the flying flag: the label is absent on the
    // ground, and the button is there once the flag is set.
    EXPECT_TRUE(GUIRecorder::Find("飞行高度：").empty());
    driver->flying = true;
    frames.Step(2);
    EXPECT_FALSE(GUIRecorder::Find("上升").empty());
}

TEST_F(RuntimeSceneDriverTest, TheStandaloneDriverOnlyDrawsItsPanelsAndLeavesARunningGame) {
    LogCapture log;
    Ref<Takrel::SceneDriver> alone(GameObject::Create("Alone")->AddComponent<Takrel::SceneDriver>());
    EXPECT_FALSE(alone->role);
    // The standalone driver does not use the installed loader at all, so the request list stays
    // empty although the templates are there; its failed load shows up in the log instead. Without
    // a role, Fly has nothing to lift and leaves the flag alone.
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "CameraFollow.prefab"));
    frames.Step(2);
    EXPECT_FALSE(GUIRecorder::Find("飞行切换：").empty());
    alone->Fly();
    EXPECT_FALSE(alone->flying);
}

TEST_F(RuntimeSceneDriverTest, ATapWalksToTheNearestWalkableHit) {
    Start();
    Screen::SetResolution(200, 100);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The camera looks straight down from height 20, and the tap at (100, 50) is the centre of the
    // 200 by 100 screen, so the ray runs down the y axis through both roof and ground.
    cam->transform()->SetPosition({0, 20, 0});
    cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    GameObject* roof = GameObject::Create("Roof");
    roof->SetLayer(GameLayers::Walkable());
    roof->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
    roof->transform()->SetPosition({0, 4.5f, 0});
    frames.Step();
    Fingertip::Touch::Gesture tap;
    tap.position = {100, 50};
    driver->OnSimpleTap(&tap);
    EXPECT_TRUE(driver->roleMover->isMoving());
    // The roof's top is at 4.5 + 0.5 = 5. Taking the ground behind it would give 0.
    EXPECT_NEAR(driver->roleMover->targetPosition().y, 5.0f, 1e-3);
}
