/*
 * Checks that a UI label follows a world-space target as seen by a camera. The follower gets
 * target and canvas before it is enabled and moves when a frame is stepped, so each test changes
 * the scene, steps once and then reads the result.
 */
#include "framework/ui/display/UIFollowTarget.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransformUtility.h"
#include "support/UITestSupport.h"

namespace {

using Takrel::UIFollowTarget;
using Zemble::GameObject;
using Zemble::Vector3;

class UIFollowTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Main");
        // This tag is how the follower finds a camera when none was set on it.
        go->SetTag("MainCamera");
        main = go->AddComponent<Zemble::Camera>();
        target = GameObject::Create("Target")->transform();
    }
    UIFollowTarget* MakeFollower() {
        GameObject* go = ui.Add<Zemble::CanvasGroup>("Label", {20, 20})->gameObject();
        go->SetActive(false);
        auto* follow = go->AddComponent<UIFollowTarget>();
        follow->SetTarget(target);
        follow->SetCanvas(ui.canvas);
        go->SetActive(true);
        return follow;
    }

    UITests::UIScene ui{400, 300};
    Zemble::Camera* main = nullptr;
    Zemble::Transform* target = nullptr;
};

TEST_F(UIFollowTargetTest, FollowsTheTargetsScreenPointAndUsesTheFarPointBehindTheCamera) {
    UIFollowTarget* follow = MakeFollower();
    EXPECT_EQ(follow->Camera(), main) << "no camera set: the main one";
    auto* rect = follow->GetComponent<Zemble::RectTransform>();

    target->SetPosition(Vector3(1, 0.5f, 10));
    ui.frames.Step();
    Vector3 screen = main->WorldToScreenPoint(target->position());
    Vector3 want;
    // The expected point is computed separately, by projecting the target to the screen and
    // mapping that point onto the label's plane.
    ASSERT_TRUE(Zemble::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {screen.x, screen.y}, nullptr, want));
    EXPECT_NEAR(rect->position().x, want.x, 1e-3f);
    EXPECT_NEAR(rect->position().y, want.y, 1e-3f);

    // At z -10 the target is behind the camera, where a projected point would be misleading, so
    // the label goes to 10000, 10000.
    target->SetPosition(Vector3(1, 0.5f, -10));
    ui.frames.Step();
    EXPECT_NEAR(rect->position().x, 10000.0f, 1e-2f);
    EXPECT_NEAR(rect->position().y, 10000.0f, 1e-2f);

    // No target: stays where it is.
    follow->SetTarget(nullptr);
    ui.frames.Step();
    EXPECT_NEAR(rect->position().x, 10000.0f, 1e-2f);
}

TEST_F(UIFollowTargetTest, AClearedCameraFallsBackToTheMainOneNextFrame) {
    UIFollowTarget* follow = MakeFollower();
    auto* other = GameObject::Create("Other")->AddComponent<Zemble::Camera>();
    follow->SetCamera(other);
    ui.frames.Step();
    EXPECT_EQ(follow->Camera(), other);
    // The fallback is checked only after a frame step.
    follow->SetCamera(nullptr);
    ui.frames.Step();
    EXPECT_EQ(follow->Camera(), main);
    EXPECT_ANY_THROW(UIFollowTarget::CalculateScreenPosition(Vector3(0, 0, 1), nullptr, ui.canvas, ui.root));
}

} // namespace
