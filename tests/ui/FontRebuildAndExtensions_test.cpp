/*
 * Tests the delayed refresh that follows a font texture rebuild, and small helpers for listeners,
 * components and layers. A rebuild event puts the font on a pending list, and the per-frame Update
 * hands it to rebuildForFont once it has been quiet long enough and refreshing is allowed. The
 * fixture replaces that hook with one that notes the fonts, so no real text is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/binding/EventTriggerListener.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/FontUpdateTracker.h"
#include "platform/ui/Image.h"
#include "ui/ComponentExtensions.h"
#include "ui/EventTriggerListenerExtensions.h"
#include "ui/FontTextureReBuild.h"
#include "ui/GameObjectExtensions.h"

namespace {

class FontTextureReBuildTest : public ::testing::Test {
protected:
    FontTextureReBuildTest() : rebuild(FontTextureReBuild::Instance()) {
        // The instance is shared by the process, so what an earlier user left pending is dropped
        // before it is opened.
        rebuild.OnGameStop();
        rebuild.SetIsOpen(true);
        rebuild.SetCanRefresh(true);
        rebuild.rebuildForFont = [this](Zemble::Font* f) { refreshed.push_back(f); };
        font = Zemble::Object::Create<Zemble::Font>();
    }
    ~FontTextureReBuildTest() override {
        rebuild.OnGameStop();
        rebuild.SetIsOpen(false);
        rebuild.SetCanRefresh(false);
        // The test's hook captures this fixture, so the real one must be back before the fixture
        // is gone.
        rebuild.rebuildForFont = &Zemble::UI::FontUpdateTracker::RebuildForFont;
    }
    // Frames of 0.1 s with the per-frame update, as start-up runs it.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest count; plain truncation could lose a frame when the
        // product falls just under a whole number.
        for (int i = 0; i < int(seconds * 10 + 0.5); ++i) {
            frames.Step(1, 0.1);
            rebuild.Update();
        }
    }

    Zemble::FrameStepper frames;
    FontTextureReBuild& rebuild;
    Zemble::Font* font = nullptr;
    std::vector<Zemble::Font*> refreshed;
};

} // namespace

TEST_F(FontTextureReBuildTest, ThreeRebuildsHalfASecondApartRefreshOnceASecondAfterTheLast) {
    // The events come at 0, 0.5 and 1.0 s and the loop ends at 1.5 s. Each event starts the wait
    // afresh; counted from the first, the refresh would already have happened.
    for (int i = 0; i < 3; ++i) {
        Zemble::Font::textureRebuilt(font);
        Run(0.5);
    }
    EXPECT_TRUE(refreshed.empty());
    // Three events for the same font make one entry.
    EXPECT_EQ(rebuild.pendingCount(), 1u);
    // Now 1.1 s after the last event, just past the one-second wait.
    Run(0.6);
    EXPECT_EQ(refreshed, std::vector<Zemble::Font*>{font});
    Run(2.0);
    EXPECT_EQ(refreshed.size(), 1u);
}

TEST_F(FontTextureReBuildTest, FontsStayPendingWhileRefreshingIsNotAllowedAndAreNotCollectedWhileClosed) {
    rebuild.SetCanRefresh(false);
    Zemble::Font::textureRebuilt(font);
    // Well past the wait, so only the refresh switch holds the font back; one update after it is
    // turned on is enough.
    Run(2.0);
    EXPECT_TRUE(refreshed.empty());
    rebuild.SetCanRefresh(true);
    Run(0.1);
    EXPECT_EQ(refreshed.size(), 1u);

    refreshed.clear();
    rebuild.SetIsOpen(false);
    // An event that arrives while closed is dropped, not kept for the next opening.
    Zemble::Font::textureRebuilt(font);
    EXPECT_EQ(rebuild.pendingCount(), 0u);
    rebuild.SetIsOpen(true);
    Run(2.0);
    EXPECT_TRUE(refreshed.empty());
}

TEST(UIExtensionsTest, ListenerHelpersAppendToTheirEventsAndANullListenerIsIgnored) {
    auto* listener = Zemble::GameObject::Create("L")->AddComponent<Takrel::EventTriggerListener>();
    int clicks = 0, selects = 0, moves = 0;
    EventTriggerListenerExtensions::AddPointerClickListener(listener, [&](Zemble::EventSystems::PointerEventData*) { ++clicks; });
    EventTriggerListenerExtensions::AddPointerClickListener(listener, [&](Zemble::EventSystems::PointerEventData*) { ++clicks; });
    EventTriggerListenerExtensions::AddSelectListener(listener, [&](Zemble::EventSystems::BaseEventData*) { ++selects; });
    EventTriggerListenerExtensions::AddMoveListener(listener, [&](Zemble::EventSystems::AxisEventData*) { ++moves; });
    // Must return without touching the null listener.
    EventTriggerListenerExtensions::AddDragListener(nullptr, [&](Zemble::EventSystems::PointerEventData*) {});
    listener->PointerClickEvent.Invoke(nullptr);
    listener->SelectEvent.Invoke(nullptr);
    listener->MoveEvent.Invoke(nullptr);
    listener->DragEvent.Invoke(nullptr);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(moves, 1);
    Zemble::Object::DestroyImmediate(listener->gameObject());
}

TEST(UIExtensionsTest, GetOrAddAddsOnceAndLayersReachInactiveDescendants) {
    auto* root = Zemble::GameObject::Create("Root");
    Zemble::UI::Image* first = GameObjectExtensions::GetOrAddComponent<Zemble::UI::Image>(root);
    // The second call finds the first image and returns the same pointer; the count of 1 below
    // shows that nothing was added.
    EXPECT_EQ(GameObjectExtensions::GetOrAddComponent<Zemble::UI::Image>(root), first);
    EXPECT_EQ(ComponentExtensions::GetOrAddComponent<Zemble::UI::Image>(root->transform()), first);
    EXPECT_EQ(root->GetComponents<Zemble::UI::Image>().size(), 1u);

    auto* child = Zemble::GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    // With the child inactive, the grandchild is reached only if the walk does not skip inactive
    // objects.
    child->SetActive(false);
    auto* grandchild = Zemble::GameObject::Create("Grandchild");
    grandchild->transform()->SetParent(child->transform());
    GameObjectExtensions::SetLayerRecursively(root, 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
    Zemble::Object::DestroyImmediate(root);
}
