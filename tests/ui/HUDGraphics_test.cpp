// HUD graphics drawn through their own hidden renderer and mesh: materials copied from the
// installed HUD material per texture, meshes from the UI toolkit's image and text, the font
// atlas event reaching tracked texts, and what a destroyed graphic leaves behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameUIServices.h"
#include "ui/HUDContext.h"
#include "ui/HUDImage.h"
#include "ui/HUDText.h"

using namespace Zemble;

namespace {

// Tests share a small cycle: a change on a graphic queues work in HUDContext, Pass carries it out,
// and the results are read from the graphic's renderer, mesh and material. HUDContext is a
// singleton, so it is disposed both before and after each test.
class HUDGraphics : public ::testing::Test {
protected:
    FrameStepper frames;
    Ref<Material> hudMaterial;

    void SetUp() override {
        HUDContext::Instance().Dispose();
        hudMaterial = Material::Create(static_cast<Shader*>(nullptr));
        // A value to recognise the material by: a copy made from it must carry the same 7.
        hudMaterial->SetFloat("_Marker", 7.0f);
        GameUIServices::Get().hudMaterialQuery = [this] { return hudMaterial.get(); };
    }
    void TearDown() override {
        HUDContext::Instance().Dispose();
        GameUIServices::Reset();
    }
    // The RectTransform is added and sized before the graphic, so the graphic has its final
    // rectangle from the start.
    template <class T>
    static T* Make(const char* name, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>()->SetSizeDelta(size);
        return go->AddComponent<T>();
    }
    static Sprite* MakeSprite(int w, int h) {
        auto* tex = Object::Create<Texture2D>(w, h);
        return Sprite::Create(tex, Rect(0, 0, float(w), float(h)), Vector2(0.5f, 0.5f));
    }
    static void Pass() { HUDContext::Instance().UpdateBeforeRender(); }
    // Width is the distance between the leftmost and the rightmost vertex. The mesh must have
    // vertices, since both ends are dereferenced.
    static float Width(const Mesh& mesh) {
        auto [lo, hi] = std::minmax_element(mesh.vertices().begin(), mesh.vertices().end(),
                                            [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
        return hi->x - lo->x;
    }
};

} // namespace

TEST_F(HUDGraphics, ImageDrawsThroughAHiddenRendererWithACopiedMaterial) {
    Sprite* sprite = MakeSprite(8, 4);
    auto* image = Make<HUDImage>("Plate", {40, 20});
    image->SetSprite(sprite);
    Pass();
    MeshRenderer* r = image->HUDRenderer();
    EXPECT_EQ(r->hideFlags(), 63);
    EXPECT_FALSE(r->receiveShadows);
    EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_EQ(image->HUDMeshFilter()->hideFlags(), 63);
    // Held through a Ref so that the test can see later, when it turns false, that the copy was
    // destroyed.
    Ref<Material> m(r->sharedMaterial());
    ASSERT_TRUE(m);
    EXPECT_NE(m.get(), hudMaterial.get());
    EXPECT_EQ(m->GetFloat("_Marker"), 7.0f);
    EXPECT_EQ(m->hideFlags(), 3);
    EXPECT_EQ(m->GetTexture("_MainTex"), sprite->texture());
    Mesh* mesh = image->HUDMeshFilter()->sharedMesh.get();
    ASSERT_EQ(mesh->vertices().size(), 4u);
    // The width comes from the 40-wide rectangle, not from the 8-pixel sprite.
    EXPECT_FLOAT_EQ(Width(*mesh), 40.0f);

    // Half filled from the left: half the width.
    image->SetType(HUDImage::Type::Filled);
    image->SetFillMethod(HUDImage::FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    Pass();
    EXPECT_FLOAT_EQ(Width(*mesh), 20.0f);

    // Another texture: the old copy goes, a new one shows the new texture.
    Sprite* other = MakeSprite(2, 2);
    image->SetSprite(other);
    Pass();
    // The replaced copy is checked only after a frame step, which gives a destruction put off to
    // the end of the frame time to happen.
    frames.Step();
    EXPECT_FALSE(m);
    ASSERT_NE(r->sharedMaterial(), nullptr);
    EXPECT_EQ(r->sharedMaterial()->GetTexture("_MainTex"), other->texture());
}

TEST_F(HUDGraphics, WithoutAHUDMaterialThereIsNone) {
    GameUIServices::Get().hudMaterialQuery = nullptr;
    auto* image = Make<HUDImage>("Plate", {10, 10});
    Pass();
    EXPECT_EQ(image->HUDRenderer()->sharedMaterial(), nullptr);
    // The mesh does not depend on the material, so the quad is built all the same.
    EXPECT_EQ(image->HUDMeshFilter()->sharedMesh->vertices().size(), 4u);
    EXPECT_EQ(HUDContext::CreateHUDMaterial(nullptr), nullptr);
}

TEST_F(HUDGraphics, AnInactiveGraphicWaitsForTheNextFrame) {
    auto* image = Make<HUDImage>("Plate", {10, 10});
    // The hidden renderer follows the graphic's enabled state. The requests made while it is off
    // are kept through the pass and carried out in the first pass after it is enabled again.
    image->SetEnabled(false);
    EXPECT_FALSE(image->HUDRenderer()->enabled());
    image->SetAllDirty();
    Pass();
    EXPECT_TRUE(HUDContext::Instance().MaterialPending(image));
    EXPECT_TRUE(HUDContext::Instance().VerticesPending(image));
    image->SetEnabled(true);
    EXPECT_TRUE(image->HUDRenderer()->enabled());
    Pass();
    EXPECT_FALSE(HUDContext::Instance().VerticesPending(image));
    EXPECT_NE(image->material(), nullptr);
}

TEST_F(HUDGraphics, DestroyedGraphicQueuesItsRendererAndFilter) {
    auto* image = Make<HUDImage>("Plate", {10, 10});
    Pass();
    // These references are taken while the graphic still exists, to watch what becomes of its
    // parts after it.
    Ref<MeshRenderer> renderer(image->HUDRenderer());
    Ref<MeshFilter> filter(image->HUDMeshFilter());
    Ref<Material> material(renderer->sharedMaterial());
    // Leaves a rebuild waiting, so the pass after the destruction also meets a queued graphic that
    // no longer exists.
    image->SetVerticesDirty();
    Object::DestroyImmediate(image);
    // Destroying the graphic alone does not take the renderer with it. The next pass and frame
    // step remove the renderer, the filter and the copied material.
    EXPECT_TRUE(renderer);
    Pass();
    frames.Step();
    EXPECT_FALSE(renderer);
    EXPECT_FALSE(filter);
    EXPECT_FALSE(material);
}

TEST_F(HUDGraphics, TextMeshSampleAddAndFontRebuilds) {
    auto* text = Make<HUDText>("Name", {200, 40});
    text->m_FontData.m_HorizontalOverflow = HorizontalWrapMode::Overflow;
    text->SetFont(Font::builtin());
    text->SetText("abc");
    Pass();
    Mesh* mesh = text->HUDMeshFilter()->sharedMesh.get();
    EXPECT_EQ(mesh->vertices().size(), 12u);  // three glyph quads
    Material* m = text->material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetColor("_TextureSampleAdd"), Color(1, 1, 1, 0));
    EXPECT_EQ(m->GetTexture("_MainTex"), Font::builtin()->texture());
    EXPECT_GT(text->cachedTextGenerator().characterCountVisible(), 0);

    HUDContext& context = HUDContext::Instance();
    EXPECT_TRUE(context.subscribedToFontRebuilds());
    // A rebuilt atlas moves the glyphs' texture coordinates, so a text showing that font needs new
    // vertices even though its own text is unchanged.
    context.OnFontTextureRebuilt(Font::builtin());
    EXPECT_TRUE(context.VerticesPending(text));
    // Empties the queue, so the next check can only be met by the event that follows.
    Pass();

    // Through the engine's own event too.
    Font::textureRebuilt(Font::builtin());
    EXPECT_TRUE(context.VerticesPending(text));
    Pass();

    // Untracked while disabled; the last font gone unsubscribes.
    text->SetEnabled(false);
    EXPECT_EQ(context.trackedFontCount(), 0u);
    EXPECT_FALSE(context.subscribedToFontRebuilds());
    text->SetEnabled(true);
    EXPECT_TRUE(context.subscribedToFontRebuilds());
    // Taking the font away from an enabled text has the same effect as disabling it: no font is
    // tracked and the subscription ends.
    text->SetFont(nullptr);
    EXPECT_FALSE(context.subscribedToFontRebuilds());
}

// A font freed (its bundle unloaded) while texts show it: a text still leaves the font list
// when it goes, a later rebuild of another font reaches only live texts, and a new font (which
// may be given the freed one's address) starts a list of its own.
TEST_F(HUDGraphics, ATextWhoseFontWasFreedLeavesTheListAndANewFontStartsItsOwn) {
    HUDContext& context = HUDContext::Instance();
    auto* freed = Object::Create<Font>();
    auto* text = Make<HUDText>("Name", {200, 40});
    text->SetFont(freed);
    ASSERT_EQ(context.trackedFontCount(), 1u);
    // The font goes before its text here, so the text has to leave the list without a living font
    // to look it up by.
    Object::DestroyImmediate(freed);
    Object::DestroyImmediate(text->gameObject());
    EXPECT_EQ(context.trackedFontCount(), 0u) << "the text left although its font had gone first";
    EXPECT_FALSE(context.subscribedToFontRebuilds());

    auto* other = Make<HUDText>("Other", {200, 40});
    other->SetFont(Font::builtin());
    auto* fresh = Object::Create<Font>();
    auto* third = Make<HUDText>("Third", {200, 40});
    third->SetFont(fresh);
    // The two lists belong to the builtin font and the fresh one; the freed font left none behind.
    EXPECT_EQ(context.trackedFontCount(), 2u);
    // Setting the fonts queued both texts. The pass clears that, so what is pending afterwards
    // comes from the rebuild of one font only.
    Pass();
    context.OnFontTextureRebuilt(fresh);
    EXPECT_TRUE(context.VerticesPending(third));
    EXPECT_FALSE(context.VerticesPending(other));
    // The opposite order to the first part: the text goes first and its font after it, leaving
    // only the builtin font's list.
    Object::DestroyImmediate(third->gameObject());
    Object::DestroyImmediate(fresh);
    context.OnFontTextureRebuilt(Font::builtin());
    EXPECT_TRUE(context.VerticesPending(other));
    EXPECT_EQ(context.trackedFontCount(), 1u);
}
