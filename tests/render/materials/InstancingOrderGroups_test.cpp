/*
 * Tests two ways of preparing renderers for drawing. GPUInstancingOrderGroup gives each object
 * name an offset and adds it to the sorting order of that name's renderers, using static tables
 * that live across tests and are cleared around each one. BatchRenderer builds its own copy of a
 * template material with a texture set, and hands it to a TakrelRenderer on the same object when
 * there is one, or else to the engine's mesh renderer.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/materials/BatchRenderer.h"
#include "render/materials/GPUInstancingOrderGroup.h"
#include "render/materials/ShaderProperty.h"
#include "render/materials/TakrelRenderer.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"

namespace {

class InstancingOrderGroupTest : public ::testing::Test {
protected:
    // The name table and the next offset are static, so without clearing them the expected offsets
    // would depend on which tests ran before.
    void SetUp() override { GPUInstancingOrderGroup::OnGameStop(); }
    void TearDown() override { GPUInstancingOrderGroup::OnGameStop(); }
    // An object of the name with one mesh renderer at the sorting order.
    Zemble::MeshRenderer* Make(const std::string& name, int order) {
        auto* r = Zemble::GameObject::Create(name)->AddComponent<Zemble::MeshRenderer>();
        r->sortingOrder = order;
        return r;
    }
    // Runs one refresh for a single renderer and returns the order it ends with, which is its own
    // order plus the offset of its object's name.
    int Refresh(Zemble::MeshRenderer* r) {
        GPUInstancingOrderGroup::RefreshRenderOrder(r->gameObject(), std::vector<Zemble::MeshRenderer*>{r});
        return r->sortingOrder;
    }
    Zemble::FrameStepper frames;
};

TEST_F(InstancingOrderGroupTest, NamesTakeOffsetsInStepsOfThreeAndKnownNamesDoNotAdvance) {
    EXPECT_EQ(Refresh(Make("Wolf", 0)), 0);
    // Wolf took offset 0, so Bear takes 3 and 5 becomes 8. The next new name would get 6.
    EXPECT_EQ(Refresh(Make("Bear", 5)), 8);
    EXPECT_EQ(GPUInstancingOrderGroup::nextOrder(), 6);
    // Offsets are looked up by name, not by object: this is a different object from the first
    // Wolf.
    EXPECT_EQ(Refresh(Make("Wolf", 1)), 1) << "a second wolf shares the offset";
    EXPECT_EQ(GPUInstancingOrderGroup::nextOrder(), 6);
    // A null object must not use up an offset.
    GPUInstancingOrderGroup::RefreshRenderOrder(nullptr, nullptr);
    EXPECT_EQ(GPUInstancingOrderGroup::nextOrder(), 6);
}

TEST_F(InstancingOrderGroupTest, RepeatedRefreshesKeepTheFirstSeenOrderPlusTheOffset) {
    Refresh(Make("Wolf", 0));
    auto* bear = Make("Bear", 5);
    // The offset is added to the remembered base of 5 each time. Adding it to the current order
    // instead would give 8, 11, 14 and so on.
    for (int i = 0; i < 1000; ++i) Refresh(bear);
    EXPECT_EQ(bear->sortingOrder, 8) << "no drift past the sorting range";
}

TEST_F(InstancingOrderGroupTest, AnOrderSetSinceTheLastRefreshIsKeptAsTheRenderersOwn) {
    Refresh(Make("Wolf", 0));
    auto* bear = Make("Bear", 5);
    EXPECT_EQ(Refresh(bear), 8);
    bear->sortingOrder = 100;  // lifted by its owner, as a UI model does
    // 100 differs from the 8 written last, so it becomes the new base and the result is 100 + 3.
    // The following refresh finds its own 103 and leaves the base alone.
    EXPECT_EQ(Refresh(bear), 103);
    EXPECT_EQ(Refresh(bear), 103) << "and stable from there";
}

// Orders stored at the int range's ends stay there with the name's offset, instead of wrapping.
TEST_F(InstancingOrderGroupTest, OrdersAtTheIntRangesEndsStayThere) {
    Refresh(Make("Wolf", 0));
    EXPECT_EQ(Refresh(Make("Bear", 2147483647)), 2147483647);
    // Wolf and Bear hold the first two offsets, so these names run on from 6, reach 29997 and then
    // wrap to -30000. That leaves a negative offset for Low, which is what pushes its order
    // against the lower limit.
    for (int i = 0; i < 10000; ++i) Refresh(Make("Name " + std::to_string(i), 0));
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int
    // literal.
    EXPECT_EQ(Refresh(Make("Low", -2147483647 - 1)), -2147483647 - 1) << "a negative offset at the low end";
}

TEST_F(InstancingOrderGroupTest, AfterTenThousandNamesTheNextStartsAtMinusThirtyThousand) {
    for (int i = 0; i < 10000; ++i) {
        auto* go = Zemble::GameObject::Create("Model" + std::to_string(i));
        // An empty renderer list still registers the name, so the loop uses up offsets without
        // needing renderers.
        GPUInstancingOrderGroup::RefreshRenderOrder(go, std::vector<Zemble::MeshRenderer*>{});
    }
    EXPECT_EQ(GPUInstancingOrderGroup::groupOrders().at("Model9999"), 29997);
    // Offsets 0 to 29997 are taken by 10000 names; the next is -30000, and 2 - 30000 = -29998.
    EXPECT_EQ(Refresh(Make("Model10000", 2)), -29998);
    EXPECT_EQ(GPUInstancingOrderGroup::nextOrder(), -29997);
}

class BatchRendererTest : public ::testing::Test {
protected:
    BatchRendererTest() {
        templateMaterial = Zemble::Material::Create(static_cast<Zemble::Shader*>(nullptr));
        templateMaterial->SetName("Tree");
        // A property set only on the template, used later to show that the copy carries the
        // template's values over.
        templateMaterial->SetFloat(Zemble::Shader::PropertyToID("_Cutoff"), 0.5f);
        texture = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
        texture->SetName("Birch");
    }
    // An inactive object so the fields are set before the component is made in the scene.
    Takrel::BatchRenderer* Make(bool withTexture, bool withWrapper) {
        auto* go = Zemble::GameObject::Create("Batch");
        go->SetActive(false);
        // Each call points renderer at the new object, so checks after a second Make refer to that
        // object alone. wrapper changes only when one is requested.
        renderer = go->AddComponent<Zemble::MeshRenderer>();
        if (withWrapper) wrapper = go->AddComponent<Takrel::TakrelRenderer>();
        auto* batch = go->AddComponent<Takrel::BatchRenderer>();
        batch->templateMaterial = templateMaterial;
        if (withTexture) batch->mainTexture = texture;
        go->SetActive(true);
        return batch;
    }
    Zemble::FrameStepper frames;
    Zemble::Material* templateMaterial = nullptr;
    Zemble::Texture2D* texture = nullptr;
    Zemble::MeshRenderer* renderer = nullptr;
    Takrel::TakrelRenderer* wrapper = nullptr;
};

TEST_F(BatchRendererTest, BuildsANamedHiddenCopyWithTheTextureForTheEngineRenderer) {
    Make(true, false);
    Zemble::Material* made = renderer->sharedMaterial();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, templateMaterial);
    // The name is the template's name, a colon, then the texture's name with its type in brackets.
    EXPECT_EQ(made->name(), "Tree:Birch (Texture2D)");
    EXPECT_EQ(made->hideFlags(), 61);
    EXPECT_EQ(made->GetTexture(ShaderProperty::MainTex()), texture);
    EXPECT_EQ(made->GetFloat(Zemble::Shader::PropertyToID("_Cutoff")), 0.5f);
}

TEST_F(BatchRendererTest, AWrapperTakesTheMaterialAndAMissingTextureChangesNothing) {
    Make(true, true);
    // Materials() is optional and empty until something is assigned, so this has to hold before it
    // is dereferenced below.
    ASSERT_TRUE(wrapper->Materials().has_value());
    ASSERT_EQ(wrapper->Materials()->size(), 1u);
    EXPECT_EQ((*wrapper->Materials())[0]->name(), "Tree:Birch (Texture2D)");

    Make(false, false);
    // Without a texture no copy is made, and the new renderer keeps the null material it began
    // with.
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
}

} // namespace
