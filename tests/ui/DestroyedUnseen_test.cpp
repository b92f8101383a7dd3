// Components that join a registry from a setter while their object is inactive, and are then
// destroyed without ever waking (an item template instantiated inactive, given its icon, then
// thrown away): the registry must forget them, and its next pass must not reach them.
#include <gtest/gtest.h>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameUIServices.h"
#include "ui/HUDContext.h"
#include "ui/HUDImage.h"
#include "ui/HUDText.h"
#include "ui/OverrideOrderGroupMgr.h"
#include "ui/UIOverrideOrder.h"

using namespace Zemble;

namespace {

// The HUD context, the group manager and the UI services are shared by the process. TearDown
// clears all three, and SetUp disposes the HUD context as well, so that entries of an earlier test
// cannot satisfy the checks here.
class DestroyedUnseen : public ::testing::Test {
protected:
    FrameStepper frames;
    Ref<Material> hudMaterial;

    void SetUp() override {
        HUDContext::Instance().Dispose();
        hudMaterial = Material::Create(static_cast<Shader*>(nullptr));
        // The lambda captures this fixture, so it must not outlive it; the Reset in TearDown takes
        // it out again.
        GameUIServices::Get().hudMaterialQuery = [this] { return hudMaterial.get(); };
    }
    void TearDown() override {
        OverrideOrderGroupMgr::Instance().OnGameStop();
        HUDContext::Instance().Dispose();
        GameUIServices::Reset();
    }
    // Returns the object already inactive, so that a component the caller adds afterwards does not
    // wake. Adding it before SetActive(false) would defeat the tests.
    static GameObject* Inactive(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>()->SetSizeDelta({20, 20});
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->SetActive(false);
        return go;
    }
    static Sprite* MakeSprite() { return Sprite::Create(Object::Create<Texture2D>(4, 4), Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f)); }
};

} // namespace

TEST_F(DestroyedUnseen, AHudGraphicLeavesTheDirtyListsAndThePassGoesOn) {
    // Destroyed at once and at the end of the frame; an image and a text.
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        GameObject* go = Inactive("Icon");
        auto* image = go->AddComponent<HUDImage>();
        image->SetSprite(MakeSprite());
        auto* text = Inactive("Label")->AddComponent<HUDText>();
        text->SetText("42");
        // These three checks guard the set-up: the setters have queued both graphics although
        // neither has woken. Without them the later "not pending" checks could pass with nothing
        // ever queued.
        ASSERT_FALSE(image->awoken());
        ASSERT_TRUE(HUDContext::Instance().MaterialPending(image));
        ASSERT_TRUE(HUDContext::Instance().VerticesPending(text));
        if (immediate) {
            Object::DestroyImmediate(go);
            Object::DestroyImmediate(text->gameObject());
        } else {
            Object::Destroy(go);
            Object::Destroy(text->gameObject());
            // Destroy is carried out at the end of the frame, so one step must pass before the
            // lists are looked at.
            frames.Step();
        }
        EXPECT_FALSE(HUDContext::Instance().MaterialPending(image));
        EXPECT_FALSE(HUDContext::Instance().VerticesPending(image));
        EXPECT_FALSE(HUDContext::Instance().VerticesPending(text));
        // An entry left behind would lead this pass to a destroyed graphic, so getting through it
        // is part of the test.
        HUDContext::Instance().UpdateBeforeRender();
    }
}

TEST_F(DestroyedUnseen, AnOverrideOrderLeavesTheGroupItJoinedBeforeWaking) {
    GameObject* root = GameObject::Create("Panel");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<UI::CanvasScaler>();
    GameObject* item = Inactive("Item", root);
    item->AddComponent<Canvas>();
    auto* order = item->AddComponent<UIOverrideOrder>();
    // Joins the group of the canvas above while the item is still inactive; the count of 1 below
    // confirms it.
    order->ResetRootCanvas();
    ASSERT_FALSE(order->awoken());
    OverrideOrderGroupMgr& mgr = OverrideOrderGroupMgr::Instance();
    ASSERT_EQ(mgr.GroupCount(), 1u);
    Object::DestroyImmediate(item);
    EXPECT_EQ(mgr.GroupCount(), 0u);
    // Marks the surviving canvas dirty so that the updates have a reason to visit its group, which
    // must no longer lead to the destroyed item.
    mgr.SetGroupCanvasDirty(root->GetComponent<Canvas>());
    for (int i = 0; i < 3; ++i) mgr.Update();
}
