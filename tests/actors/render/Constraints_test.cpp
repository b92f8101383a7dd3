/*
 * Checks components that push a value or a pose onto transforms and renderers: a sorting order
 * passed down a hierarchy, and constraints that follow or face a target. The constraints act when
 * a frame is stepped, so targets are set between steps and poses are read after one.
 */
#include <gtest/gtest.h>

#include "actors/render/FollowConstraint.h"
#include "actors/render/LookAtConstraint.h"
#include "actors/render/LookTarget.h"
#include "actors/render/SortingOrderOverrider.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/MeshRenderer.h"

namespace {

using Zemble::Vector3;

// Compares by component with a small tolerance, since the expected poses pass through rotations
// and normalisation in floating point.
void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(ConstraintsTest, SortingOrderReachesEveryRendererBelowIncludingInactiveOnes) {
    Zemble::FrameStepper frames;
    auto* root = Zemble::GameObject::Create("Root");
    for (bool active : {true, true, false}) {
        auto* child = Zemble::GameObject::Create("R");
        child->transform()->SetParent(root->transform());
        child->AddComponent<Zemble::MeshRenderer>();
        child->SetActive(active);
    }
    auto* overrider = root->AddComponent<Takrel::SortingOrderOverrider>();
    overrider->SetSortingOrder(5);
    // The argument true makes the search include the inactive third child; without it the loop
    // would pass over the case under test.
    for (auto* r : root->GetComponentsInChildren<Zemble::Renderer>(true)) EXPECT_EQ(r->sortingOrder, 5);
}

TEST(ConstraintsTest, FollowAndLookAtAfterTheFrameAndStayWithoutATarget) {
    Zemble::FrameStepper frames;
    auto* target = Zemble::GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(2, 0, 0));
    // A quarter turn about z carries the target's up axis to (-1, 0, 0), which tells an offset in
    // the target's space from one in world space.
    target->transform()->SetRotation(Zemble::Quaternion::Euler(0, 0, 90));
    auto* follower = Zemble::GameObject::Create("Follower")->AddComponent<Takrel::FollowConstraint>();
    follower->offset = Vector3(0, 1, 0);
    auto* looker = Zemble::GameObject::Create("Looker")->AddComponent<Takrel::LookAtConstraint>();
    auto* watcher = Zemble::GameObject::Create("Watcher")->AddComponent<Takrel::LookTarget>();
    looker->transform()->SetPosition(Vector3(0, 0, -3));

    // A frame without targets must leave the follower where it was created.
    frames.Step();
    ExpectNear(follower->transform()->position(), Vector3::zero);
    follower->target = target->transform();
    looker->target = target->transform();
    watcher->target = target->transform();
    frames.Step();
    ExpectNear(follower->transform()->position(), Vector3(2, 0, 0) + target->transform()->up());
    // The offset (0, 1, 0) turns into (-1, 0, 0), so the follower lands at (2, 0, 0) + (-1, 0, 0).
    // An unrotated offset would give (2, 1, 0).
    ExpectNear(follower->transform()->position(), Vector3(1, 0, 0));
    // From (0, 0, -3) to (2, 0, 0) the direction is (2, 0, 3); the watcher stands at the origin
    // and so looks along x.
    ExpectNear(looker->transform()->forward(), (Vector3(2, 0, 3)).normalized());
    ExpectNear(watcher->transform()->forward(), Vector3(1, 0, 0));
}

} // namespace
