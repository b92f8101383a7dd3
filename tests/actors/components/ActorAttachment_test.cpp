/*
 * Checks how ActorAttachment finds a character's attach points and seats the character on a mount.
 * The fixture builds a small skeleton by hand and lets AutoPick fill the point list from the node
 * names. AddMount then links a horse, and the following frame moves the rider so that its own
 * mount point meets the horse's. The animator runs a tiny controller, so the tests can see the
 * mount flag and the dismount state.
 */
#include "actors/components/ActorAttachment.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"

namespace {

using Takrel::ActorAttachment;
using Zemble::Transform;
using Zemble::Vector3;

// SetParent with false keeps the local values instead of the world ones, so the given offset is
// measured from the parent.
Transform* Node(const std::string& name, Transform* parent, const Vector3& local = Vector3::zero) {
    auto* go = Zemble::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(local);
    return go->transform();
}

// Setting "MountDown" takes the Base layer from "Ride" to "Down", so a dismount can be read from
// the current state.
const char* kRider = R"({
  "parameters": [{"name": "status", "type": 3}, {"name": "speed", "type": 1}, {"name": "mount", "type": 4},
                 {"name": "MountDown", "type": 9}],
  "layers": [
    {"name": "Base", "defaultState": "Ride",
     "states": [{"name": "Ride", "transitions": [{"to": "Down", "conditions": [{"mode": "If", "parameter": "MountDown"}]}]},
                {"name": "Down"}]},
    {"name": "Upper", "defaultState": "Rest", "states": [{"name": "Rest"}]}
  ]
})";

class ActorAttachmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = Zemble::GameObject::Create("World")->transform();
        rider = Zemble::GameObject::Create("Hero");
        rider->transform()->SetParent(world, false);
        auto* holder = Node("GameObject", rider->transform());
        auto* bip = Node("Bip001", holder, Vector3(0, 1, 0));
        auto* pelvis = Node("Bip001 Pelvis", bip);
        auto* spine = Node("Bip001 Spine", pelvis);
        auto* spine1 = Node("Bip001 Spine1", spine);
        auto* neck = Node("Bip001 Neck", spine1);
        Node("Bip001 Head", neck, Vector3(0, 0.3f, 0));
        auto* clavicle = Node("Bip001 L Clavicle", neck);
        auto* upper = Node("Bip001 L UpperArm", clavicle);
        Node("Bip001 L Forearm", upper);
        // The rider's own mount point lies 0.5 above its root; the root must therefore sit 0.5
        // below the seat.
        Node("mount_point", rider->transform(), Vector3(0, 0.5f, 0));
        std::string error;
        controller = Zemble::AnimatorController::FromJson(kRider, error);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the
        // controller without checking it.
        ASSERT_NE(controller, nullptr) << error;
        animator = rider->AddComponent<Zemble::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        attachment = rider->AddComponent<ActorAttachment>();
        // Comes last because AutoPick searches the nodes below the character, which have to exist
        // by then.
        attachment->AutoPick();
    }
    // The seat is 1.5 above the horse's root, so a horse at (3, 0, 0) offers its seat at (3, 1.5,
    // 0).
    Zemble::GameObject* Horse(const Vector3& at) {
        auto* horse = Zemble::GameObject::Create("Horse");
        horse->transform()->SetPosition(at);
        Node("mount_point", horse->transform(), Vector3(0, 1.5f, 0));
        return horse;
    }

    Zemble::FrameStepper frames;
    Transform* world = nullptr;
    Zemble::GameObject* rider = nullptr;
    Zemble::AnimatorController* controller = nullptr;
    Zemble::Animator* animator = nullptr;
    ActorAttachment* attachment = nullptr;
};

TEST_F(ActorAttachmentTest, AutoPickFillsNamesAndPathsBelowTheCharacter) {
    // Fixes the length first: 9, 18 and 23 below are inside the list but have no node and give
    // null, while 30 lies past the 26 entries and gives the character's own transform.
    ASSERT_EQ(attachment->attachPoints.size(), 26u);
    EXPECT_EQ(attachment->GetAttachPoint(8)->gameObject()->name(), "mount_point");
    EXPECT_EQ(attachment->GetAttachPoint(13)->gameObject()->name(), "Bip001 Head");
    EXPECT_EQ(attachment->GetAttachPoint(9), nullptr) << "no wing_point";
    EXPECT_EQ(attachment->GetAttachPoint(30), rider->transform());
    // Entries given as paths now find their nodes.
    EXPECT_EQ(attachment->GetAttachPoint(16), attachment->GetAttachPoint(13));
    EXPECT_EQ(attachment->GetAttachPoint(19)->gameObject()->name(), "Bip001 L Forearm");
    EXPECT_EQ(attachment->GetAttachPoint(21)->gameObject()->name(), "Bip001 Spine1");
    EXPECT_EQ(attachment->GetAttachPoint(22)->gameObject()->name(), "Bip001 Pelvis");
    // Two indices may lead to the same node, as 25 and 21 do here.
    EXPECT_EQ(attachment->GetAttachPoint(25), attachment->GetAttachPoint(21));
    EXPECT_EQ(attachment->GetAttachPoint(23), nullptr);
    EXPECT_EQ(attachment->GetAttachPoint(18), nullptr);
}

TEST_F(ActorAttachmentTest, SeatsTheRiderPointOnTheMountAndDismountsWithTheTrigger) {
    frames.Step();
    auto* horse = Horse(Vector3(3, 0, 0));
    attachment->AddMount(horse);
    EXPECT_TRUE(animator->GetBool("mount"));
    animator->SetInteger("status", 2);
    frames.Step();
    // Point 8 is the rider's "mount_point". It is that point, not the rider's root, that lands on
    // the horse's seat; the root ends up at height 1.5 - 0.5 = 1.0.
    const Vector3 seat = attachment->GetAttachPoint(8)->position();
    EXPECT_NEAR((seat - Vector3(3, 1.5f, 0)).magnitude(), 0.0f, 1e-4f);

    attachment->AddMount(Horse(Vector3(-3, 0, 0)));  // dismounts from the first
    frames.Step();
    // The second AddMount had to leave the first horse, and that set the trigger which brought the
    // Base layer to "Down".
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(Zemble::Animator::StringToHash("Down")));
    attachment->RemoveMount();
    EXPECT_FALSE(attachment->HasMount());
    // Leaving the mount also clears the seat offset, so the rider is back at its parent's origin.
    EXPECT_EQ(rider->transform()->localPosition(), Vector3::zero);
    attachment->RemoveMount();  // nothing to do
}

TEST_F(ActorAttachmentTest, JumpUpLastsOneFrame) {
    frames.Step();
    auto* horse = Horse(Vector3(0, 0, 0));
    attachment->AddMount(horse);
    frames.Step(1, 0.1);
    const Vector3 seated = rider->transform()->localPosition();
    // Puts the rider back at the origin, so that the height after the next frame is directly the
    // share of the jump covered.
    rider->transform()->SetLocalPosition(Vector3::zero);
    attachment->JumpUp(2);
    frames.Step(1, 0.1);
    // Read after the step, since the expected height is a share of the target. The share is 5 x
    // 0.1 = 0.5, half of the way up.
    const Vector3 target = attachment->targetLocalPosition();
    EXPECT_NEAR(rider->transform()->localPosition().y, target.y * 0.5f, 1e-4f) << "one step of 5 x 0.1";
    // One more frame and the rider is exactly where it sat before the jump, so the normal
    // alignment has taken over again.
    frames.Step(1, 0.1);
    EXPECT_NEAR((rider->transform()->localPosition() - seated).magnitude(), 0.0f, 1e-4f) << "aligned again";
}

} // namespace
