/*
 * Checks what two kinds of mask leave on the canvas renderers of the graphics beneath them:
 * RectMask2D a clip rectangle and a cull flag, Mask a stencil material. Both tests nest one mask
 * in another, let ui.Update() apply them and read the renderers. They then move a graphic or
 * switch masks off and update again before reading the new state. The use count of a shared
 * stencil material is the exception: it drops without an update.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/UITestSupport.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/StencilMaterial.h"

using namespace Zemble;
using namespace Zemble::UI;
using UITests::UIScene;

TEST(RectMask2D, ClipsCullsAndIntersectsNestedMasks) {
    UIScene ui;  // 400 x 300: the canvas's space runs from (-200, -150)
    auto* outer = ui.Add<RectMask2D>("Outer", {200, 100});
    // Centred at x 50, Inner covers 0..100 and sticks out above and below Outer. Outside, at y 80,
    // covers 70..90: within Inner's 100 but past Outer's top at 50, so it is culled only if the
    // two masks are intersected.
    auto* inner = ui.Add<RectMask2D>("Inner", {100, 200}, {50, 0}, outer->transform());
    auto* inside = ui.Add<Image>("Inside", {20, 20}, {0, 0}, inner->transform());
    auto* outside = ui.Add<Image>("Outside", {20, 20}, {0, 80}, inner->transform());
    auto* direct = ui.Add<Image>("Direct", {20, 20}, {-80, 0}, outer->transform());
    std::vector<bool> culls;
    outside->onCullStateChanged = MaskableGraphic::CullStateChangedEvent([&](bool culled) { culls.push_back(culled); });
    ui.Update();

    // A graphic belongs to its nearest mask: Direct to Outer, Inside and Outside to Inner.
    EXPECT_EQ(outer->clippables().size(), 1u);
    EXPECT_EQ(inner->clippables().size(), 2u);
    CanvasRenderer* r = inside->canvasRenderer();
    ASSERT_TRUE(r->hasRectClipping());
    // Inner (0..100 by -100..100) meets outer (-100..100 by -50..50).
    EXPECT_EQ(r->clipRect(), Rect::MinMaxRect(0, -50, 100, 50));
    EXPECT_EQ(direct->canvasRenderer()->clipRect(), Rect::MinMaxRect(-100, -50, 100, 50));
    EXPECT_FALSE(inside->canvasRenderer()->cull());
    EXPECT_TRUE(outside->canvasRenderer()->cull());
    // The listener was set before the first update, so this one entry is the change from shown to
    // culled.
    EXPECT_EQ(culls, std::vector<bool>{true});

    // Moved back in, it is shown and rebuilt.
    outside->rectTransform()->SetAnchoredPosition({0, 30});
    ui.Update();
    EXPECT_FALSE(outside->canvasRenderer()->cull());
    EXPECT_EQ(culls, (std::vector<bool>{true, false}));
    // Four vertices make one quad, so the geometry is back along with the cull flag.
    EXPECT_EQ(outside->canvasRenderer()->vertices().size(), 4u);

    // Without the inner mask the children clip to the outer one alone.
    inner->SetEnabled(false);
    ui.Update();
    EXPECT_EQ(inside->canvasRenderer()->clipRect(), Rect::MinMaxRect(-100, -50, 100, 50));
    outer->SetEnabled(false);
    ui.Update();
    EXPECT_FALSE(inside->canvasRenderer()->hasRectClipping());
}

TEST(Mask, StencilValuesByDepthAndSharedMaterials) {
    UIScene ui;
    auto* maskImage = ui.Add<Image>("Mask1", {200, 200});
    auto* mask1 = maskImage->gameObject()->AddComponent<Mask>();
    auto* mask2Image = ui.Add<Image>("Mask2", {100, 100}, {0, 0}, maskImage->transform());
    auto* mask2 = mask2Image->gameObject()->AddComponent<Mask>();
    // Child1 and Sibling lie under one mask, Child2 under two; that depth decides which stencil
    // bits they test.
    auto* child1 = ui.Add<Image>("Child1", {10, 10}, {0, 0}, maskImage->transform());
    auto* child2 = ui.Add<Image>("Child2", {10, 10}, {0, 0}, mask2Image->transform());
    auto* sibling = ui.Add<Image>("Sibling", {10, 10}, {0, 0}, maskImage->transform());
    ui.Update();

    auto stencil = [](Graphic* g) {
        Material* m = g->canvasRenderer()->GetMaterial(0);
        return std::vector<int>{m->GetInt("_Stencil"), m->GetInt("_StencilComp"), m->GetInt("_StencilOp"),
                                m->GetInt("_StencilReadMask"), m->GetInt("_StencilWriteMask"), m->GetInt("_ColorMask")};
    };
    // The first mask writes bit 1 everywhere it draws; the second writes bit 2 where bit 1 is set.
    EXPECT_EQ(stencil(maskImage), (std::vector<int>{1, 8, 2, 255, 255, 15}));
    // The reference 3 is bit 1 plus bit 2. Read mask 1 limits the test to the first mask's bit,
    // and write mask 3 lets both bits be stored.
    EXPECT_EQ(stencil(mask2Image), (std::vector<int>{3, 3, 2, 1, 3, 15}));
    // Children test the bits above them: depth 1, then depth 2.
    EXPECT_EQ(stencil(child1), (std::vector<int>{1, 3, 0, 1, 0, 15}));
    // Write mask 0 keeps the children from changing the stencil they are tested against.
    EXPECT_EQ(stencil(child2), (std::vector<int>{3, 3, 0, 3, 0, 15}));
    EXPECT_EQ(mask2->graphic()->canvasRenderer()->popMaterialCount(), 1);
    EXPECT_TRUE(maskImage->canvasRenderer()->hasPopInstruction());
    // The pop material takes the mask's bits out of the stencil again; with colour mask 0 that
    // draw stays invisible.
    Material* pop = maskImage->canvasRenderer()->GetPopMaterial(0);
    EXPECT_EQ(pop->GetInt("_StencilOp"), 1);  // zero
    EXPECT_EQ(pop->GetInt("_ColorMask"), 0);

    // Two children at one depth share one stencil material, counted twice.
    Material* shared = child1->canvasRenderer()->GetMaterial(0);
    EXPECT_EQ(sibling->canvasRenderer()->GetMaterial(0), shared);
    EXPECT_EQ(StencilMaterial::UseCount(shared), 2);
    // No update follows: disabling Sibling gives up its use at once. Child1 still holds the other
    // one, so the material stays in use.
    sibling->SetEnabled(false);
    EXPECT_EQ(StencilMaterial::UseCount(shared), 1);

    // Hiding the mask graphic writes no colour; turning the mask off clears the children.
    mask1->SetShowMaskGraphic(false);
    ui.Update();
    // Index 5 is _ColorMask, which was 15 while the graphic was shown.
    EXPECT_EQ(stencil(maskImage)[5], 0);
    mask1->SetEnabled(false);
    ui.Update();
    EXPECT_FALSE(maskImage->canvasRenderer()->GetMaterial(0)->HasProperty("_Stencil"));
    EXPECT_FALSE(child1->canvasRenderer()->GetMaterial(0)->HasProperty("_Stencil"));
    // With Mask1 off, Mask2 moves up to depth 1 and takes the values Mask1 had, and Child2 takes
    // those Child1 had.
    EXPECT_EQ(stencil(child2), (std::vector<int>{1, 3, 0, 1, 0, 15})) << "the inner mask is the only one now";
    EXPECT_EQ(stencil(mask2Image), (std::vector<int>{1, 8, 2, 255, 255, 15}));
    // Back on, the stencils are rebuilt.
    mask1->SetEnabled(true);
    ui.Update();
    EXPECT_EQ(stencil(child2), (std::vector<int>{3, 3, 0, 3, 0, 15}));
}
