/*
 * Checks how a graphic rebuilds its mesh and material, and how canvas groups affect its hits and
 * alpha. The tests change an image or the components beside it, let a canvas update run, and read
 * the result from the canvas renderer. Two helper components, one for the mesh and one for the
 * material, write their labels to a journal local to these tests, which shows the order in which
 * they ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UITestSupport.h"
#include "platform/engine/assets/Shader.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"

using namespace Zemble;
using namespace Zemble::UI;
using UITests::UIScene;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Appends a marker vertex and notes its turn.
class Marker : public BaseMeshEffect {
    ZEMBLE_COMPONENT(Marker, BaseMeshEffect)
public:
    std::string label = "?";

protected:
    // The label goes in first, so x is the position of this turn in the journal: 1 for the first
    // marker after a clear. One vertex is added and no triangle.
    void Modify(VertexHelper& vh) override {
        Journal().push_back(label);
        vh.AddVert(Vector3(static_cast<float>(Journal().size()), 0, 0), Color32(0, 0, 0, 255), Vector2(0, 0));
    }
};

// Wraps the material in a named copy and notes its turn.
class Tinter : public EventSystems::UIBehaviour, public IMaterialModifier {
    ZEMBLE_COMPONENT(Tinter, EventSystems::UIBehaviour)
public:
    std::string label = "?";
    Material* GetModifiedMaterial(Material* base) override {
        Journal().push_back(label);
        // Works on a copy, so the material passed in keeps its name. As each modifier adds its
        // label to the name it receives, the final name lists those that ran.
        Material* m = Material::Create(*base);
        m->SetName(base->name() + "+" + label);
        return m;
    }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(Marker)
ZEMBLE_REGISTER_COMPONENT(Tinter)

TEST(Graphic, ThreeMarksOnePopulatePerUpdate) {
    UIScene ui;
    auto* image = ui.Add<Image>("Image", {100, 50});
    ASSERT_NE(image->canvasRenderer(), nullptr);
    EXPECT_EQ(image->canvas(), ui.canvas);
    ui.frames.Step();
    // Taken as a baseline, because building the scene may already have caused more than one
    // populate; the checks below compare against it.
    int populated = image->populateCount();
    EXPECT_GE(populated, 1);
    EXPECT_EQ(image->canvasRenderer()->vertices().size(), 4u);

    image->SetVerticesDirty();
    image->SetColor(Color::red);
    image->SetAllDirty();
    EXPECT_TRUE(image->verticesDirty());
    ui.frames.Step();
    EXPECT_EQ(image->populateCount(), populated + 1);
    EXPECT_FALSE(image->verticesDirty());
    EXPECT_EQ(image->canvasRenderer()->vertices()[0].color, Color32(255, 0, 0, 255));
    ui.frames.Step();
    EXPECT_EQ(image->populateCount(), populated + 1) << "nothing marked, nothing rebuilt";

    // The default mesh is the rectangle, corners bottom-left, top-left, top-right, bottom-right.
    const auto& v = image->canvasRenderer()->vertices();
    EXPECT_EQ(v[0].position, Vector3(-50, -25, 0));
    EXPECT_EQ(v[1].position, Vector3(-50, 25, 0));
    EXPECT_EQ(v[2].position, Vector3(50, 25, 0));
    EXPECT_EQ(v[3].position, Vector3(50, -25, 0));

    // Resizing the rectangle marks the vertices.
    image->rectTransform()->SetSizeDelta({80, 80});
    ui.frames.Step();
    EXPECT_EQ(image->canvasRenderer()->vertices()[2].position, Vector3(40, 40, 0));
}

TEST(Graphic, ModifiersRunInComponentOrderSkippingDisabledOnes) {
    UIScene ui;
    auto* image = ui.Add<Image>("Image", {10, 10});
    GameObject* go = image->gameObject();
    auto* m1 = go->AddComponent<Marker>();
    auto* m2 = go->AddComponent<Marker>();
    auto* m3 = go->AddComponent<Marker>();
    m1->label = "first";
    m2->label = "second";
    m3->label = "third";
    auto* t1 = go->AddComponent<Tinter>();
    auto* t2 = go->AddComponent<Tinter>();
    t1->label = "A";
    t2->label = "B";
    // Disabled after being added, so both components still sit in the list and have to be passed
    // over when the modifiers are collected.
    m2->SetEnabled(false);
    t1->SetEnabled(false);
    // Cleared right before the update, so just this rebuild is seen. The mesh labels come before
    // the material label.
    Journal().clear();
    ui.Update();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "third", "B"}));
    // Four corners of the image plus one vertex from each of the two enabled markers.
    EXPECT_EQ(image->canvasRenderer()->vertices().size(), 6u);
    Material* drawn = image->canvasRenderer()->GetMaterial(0);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->name(), "Default UI Material+B");
}

TEST(Graphic, ShadowDoublesAndOutlineQuintuplesTheStream) {
    UIScene ui;
    auto* image = ui.Add<Image>("Image", {10, 10});
    ui.Update();
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectColor(Color(0, 0, 1, 0.5f));
    shadow->SetEffectDistance({3, -4});
    ui.Update();
    const auto& shadowed = image->canvasRenderer()->vertices();
    ASSERT_EQ(shadowed.size(), 12u);  // a 6-vertex stream, doubled
    // Shadow first (drawn under), then the image itself.
    EXPECT_EQ(shadowed[0].position, Vector3(-5 + 3, -5 - 4, 0));
    EXPECT_EQ(shadowed[0].color, Color32(0, 0, 255, 128));  // half alpha rounds up
    EXPECT_EQ(shadowed[6].position, Vector3(-5, -5, 0));
    EXPECT_EQ(shadowed[6].color, Color32(255, 255, 255, 255));

    // Switched off so that the outline alone works on the six vertices: four shifted copies and
    // the image make 5 * 6 = 30, with the image last, from index 24.
    shadow->SetEnabled(false);
    image->gameObject()->AddComponent<Outline>();
    ui.Update();
    const auto& outlined = image->canvasRenderer()->vertices();
    ASSERT_EQ(outlined.size(), 30u);
    EXPECT_EQ(outlined[24].position, Vector3(-5, -5, 0));
    EXPECT_EQ(outlined[24].color, Color32(255, 255, 255, 255));
}

TEST(Graphic, RaycastFollowsCanvasGroupsAndFilters) {
    UIScene ui;
    auto* panel = ui.Add<CanvasGroup>("Panel", {200, 200});
    auto* image = ui.Add<Image>("Image", {10, 10}, {0, 0}, panel->transform());
    EXPECT_TRUE(image->Raycast({200, 150}, nullptr));
    panel->SetBlocksRaycasts(false);
    EXPECT_FALSE(image->Raycast({200, 150}, nullptr));
    // The inner group sits on the image itself. While it ignores its parents, the panel's refusal
    // of rays does not count.
    auto* inner = image->gameObject()->AddComponent<CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(image->Raycast({200, 150}, nullptr));
    image->SetEnabled(false);
    EXPECT_FALSE(image->Raycast({200, 150}, nullptr));

    // Group alpha multiplies down to the renderer; an ignoring group starts afresh.
    panel->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    // The panel's 0.5 is left out while inner ignores its parents; with both groups counted the
    // alpha is 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(image->canvasRenderer()->GetInheritedAlpha(), 0.5f);
    inner->SetIgnoreParentGroups(false);
    EXPECT_FLOAT_EQ(image->canvasRenderer()->GetInheritedAlpha(), 0.25f);
    // Alpha is clamped to 1 when set.
    panel->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
}
