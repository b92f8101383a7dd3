/*
 * Checks how a ClickableObject's switch reaches the colliders of its parts, and how it passes a
 * click on to its listener. The fixture makes a fresh owner, and Part hangs a child with a
 * collider under it. Whether that child counts as a part depends on the owner being set before the
 * child first becomes active.
 */
#include "ui/Clickable.h"

#include <gtest/gtest.h>

#include "ui/ClickableObject.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider.h"

namespace {

using Takrel::Clickable;
using Takrel::ClickableObject;

struct ClickableTest : ::testing::Test {
    Zemble::FrameStepper frames;
    ClickableObject* owner = nullptr;
    void SetUp() override { owner = Zemble::GameObject::Create("Npc")->AddComponent<ClickableObject>(); }

    // A part with one collider; `own` decides whether the owner is set before it is created.
    std::pair<Clickable*, Zemble::BoxCollider*> Part(bool own) {
        auto* go = Zemble::GameObject::Create("Part");
        // Inactive while the components are added, so that the part does not wake until
        // SetActive(true) and an owner set in between is already there.
        go->SetActive(false);
        go->transform()->SetParent(owner->transform());
        auto* box = go->AddComponent<Zemble::BoxCollider>();
        auto* part = go->AddComponent<Clickable>();
        if (own) part->SetOwner(owner);
        go->SetActive(true);
        if (!own) part->SetOwner(owner);
        return {part, box};
    }
};

TEST_F(ClickableTest, TheOwnersSwitchReachesPartsNowAndLater) {
    owner->SetClickable(false);
    auto [part, box] = Part(true);
    EXPECT_FALSE(box->enabled()) << "registered with the switch off";
    owner->SetClickable(true);
    EXPECT_TRUE(box->enabled());
    auto [late, lateBox] = Part(false);
    EXPECT_EQ(owner->partCount(), 1u) << "an owner set after creation does not register";
    owner->SetClickable(false);
    // The late part never registered, so the switch passes it by.
    EXPECT_TRUE(lateBox->enabled());
    Zemble::Object::DestroyImmediate(part->gameObject());
    EXPECT_EQ(owner->partCount(), 0u);
}

TEST_F(ClickableTest, TriggerClickCallsTheListenerWhenThereIsOne) {
    // No listener yet: the call must simply return.
    owner->TriggerClick();
    int clicks = 0;
    owner->SetClickListener([&] { ++clicks; });
    owner->TriggerClick();
    EXPECT_EQ(clicks, 1);
}

} // namespace
