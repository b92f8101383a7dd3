// The small graphic and input pieces: greying with its exclusions, mipmap bias, letter spacing
// and the drop-down's open/closed switch.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VertexHelper.h"
#include "support/UITestSupport.h"
#include "ui/DropdownEx.h"
#include "framework/core/GameLayers.h"
#include "ui/MeshSprite.h"
#include "ui/UIBrush.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/ui/RawImage.h"
#include "ui/MipmapControl.h"
#include "ui/TextSpacing.h"
#include "ui/UIGrey.h"

using namespace Zemble;
using UITests::UIScene;

namespace {

// Builds the graphic's mesh directly, without waiting for a canvas rebuild, and flattens it into a
// triangle list. A quad therefore gives six vertices, which the spacing test relies on.
std::vector<UIVertex> Stream(UI::Graphic* graphic) {
    VertexHelper vh;
    graphic->PopulateMesh(vh);
    std::vector<UIVertex> out;
    vh.GetUIVertexStream(out);
    return out;
}

// The layer table looks each name up once per process: name the effect layer before any look-up.
void NameEffectLayer() { LayerMask::SetLayerName(21, "UIEffect1"); }

// Greying has to reach the component's own graphic and its children, active or not, and pass over
// a child tagged as an effect. Switching it off has to restore the material held before.
TEST(UIGrey, GreysTheSubtreeButLeavesEffectsAndIgnoresGreyWithoutMaterial) {
    NameEffectLayer();
    UIScene ui;
    auto* panel = ui.Add<UI::Image>("Panel", {100, 100});
    auto* grey = panel->gameObject()->AddComponent<UIGrey>();
    auto* child = ui.Add<UI::Image>("Child", {10, 10}, {0, 0}, panel->transform());
    auto* tagged = ui.Add<UI::Image>("Tagged", {10, 10}, {0, 0}, panel->transform());
    tagged->gameObject()->SetTag("UIEffect");
    auto* hidden = ui.Add<UI::Image>("Hidden", {10, 10}, {0, 0}, panel->transform());
    hidden->gameObject()->SetActive(false);
    Material* original = child->material();

    // Without a material the request is dropped, and the state stays not grey. The following call
    // to switch grey off must then leave the child's material alone, as nothing was replaced.
    grey->SetIsGrey(true, nullptr);
    EXPECT_FALSE(grey->GetIsGrey());
    grey->SetIsGrey(false);
    EXPECT_EQ(child->material(), original);

    // Another test in the same process may have created the shader already, so it is looked up
    // first.
    Shader* shader = Shader::Find("UI/Grey") ? Shader::Find("UI/Grey") : Shader::Create("UI/Grey");
    Material* greyMat = Material::Create(shader);
    grey->SetIsGrey(true, greyMat);
    EXPECT_TRUE(grey->GetIsGrey());
    EXPECT_EQ(panel->material(), greyMat);
    EXPECT_EQ(child->material(), greyMat);
    EXPECT_EQ(hidden->material(), greyMat);  // inactive ones too
    EXPECT_NE(tagged->material(), greyMat);
    grey->SetIsGrey(false);
    EXPECT_EQ(child->material(), original);
}

TEST(UIGrey, LeavesGraphicsOnTheEffectLayers) {
    NameEffectLayer();
    UIScene ui;
    auto* panel = ui.Add<UI::Image>("Panel", {100, 100});
    auto* grey = panel->gameObject()->AddComponent<UIGrey>();
    auto* fx = ui.Add<UI::Image>("Fx", {10, 10}, {0, 0}, panel->transform());
    // This child has no effect tag, so its layer alone must exempt it.
    fx->gameObject()->SetLayer(GameLayers::UIEffect1());
    Material* greyMat = Material::Create(Shader::Find("UI/Grey") ? Shader::Find("UI/Grey") : Shader::Create("UI/Grey"));
    grey->SetIsGrey(true, greyMat);
    // Confirms that the name really resolved to layer 21; with a failed look-up the check on the
    // material would prove nothing about the effect layer.
    ASSERT_EQ(GameLayers::UIEffect1(), 21);
    EXPECT_NE(fx->material(), greyMat);
    EXPECT_EQ(panel->material(), greyMat);
    LayerMask::ResetNames();
}

TEST(MipmapControl, EnabledSetsTheBiasDisabledResetsToZero) {
    UIScene ui;
    Texture2D* a = Object::Create<Texture2D>(4, 4);
    Texture2D* b = Object::Create<Texture2D>(4, 4);
    // A bias other than zero on one texture tells a reset to zero apart from a restore of the
    // earlier value.
    b->SetMipMapBias(0.7f);
    GameObject* go = GameObject::Create("Mip");
    // The object is inactive while the component is filled in, so enabling happens with the
    // textures and the bias already set.
    go->SetActive(false);
    auto* control = go->AddComponent<MipmapControl>();
    // The null entry checks that a gap in the list is passed over both when enabling and when
    // disabling.
    control->textures = {a, b, nullptr};
    control->mipMapBias = -1.5f;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(a->mipMapBias(), -1.5f);
    EXPECT_FLOAT_EQ(b->mipMapBias(), -1.5f);
    control->SetEnabled(false);
    EXPECT_FLOAT_EQ(a->mipMapBias(), 0.0f);
    EXPECT_FLOAT_EQ(b->mipMapBias(), 0.0f);  // not back to 0.7
}

TEST(TextSpacing, QuadQMovesByQTimesTheSpacing) {
    UIScene ui;
    auto* text = ui.Add<UI::Text>("Text", {400, 100});
    text->SetFont(Font::builtin());
    text->SetFontSize(20);
    text->SetText("abc");
    auto* spacing = text->gameObject()->AddComponent<TextSpacing>();
    // The component is switched off to capture the text's own vertices first. Both streams come
    // from the same text and font, so any difference is due to the spacing.
    spacing->SetEnabled(false);
    const std::vector<UIVertex> own = Stream(text);
    spacing->_textSpacing = 2;
    spacing->SetEnabled(true);
    const std::vector<UIVertex> moved = Stream(text);
    // Three letters, one quad each, six vertices per quad: 18.
    ASSERT_EQ(own.size(), 18u);
    ASSERT_EQ(moved.size(), own.size());
    // k / 6 is an integer division that gives the quad's index, so with a spacing of 2 the letters
    // a, b and c move by 0, 2 and 4.
    for (size_t k = 0; k < own.size(); ++k)
        EXPECT_FLOAT_EQ(moved[k].position.x - own[k].position.x, 2.0f * static_cast<float>(k / 6)) << k;
}

TEST(MeshSprite, BuildsTheSpriteMeshAndAnEmptySpriteClearsOnlyTheBlock) {
    UIScene ui;
    if (!Shader::Find("UI/SpriteMesh")) Shader::Create("UI/SpriteMesh");
    auto* texture = Object::Create<Texture2D>(64, 32);
    Sprite* sprite = Sprite::Create(texture, Rect(0, 0, 64, 32), Vector2(0.5f, 0.5f));
    GameObject* go = GameObject::Create("MeshSprite");
    auto* ms = go->AddComponent<MeshSprite>();
    auto* renderer = go->GetComponent<MeshRenderer>();
    auto* filter = go->GetComponent<MeshFilter>();
    // The shared material is in place before any sprite is set, and the renderer and filter are
    // found without being added here.
    EXPECT_EQ(renderer->sharedMaterial(), MeshSprite::SharedMaterial());
    ms->SetSprite(sprite);
    ASSERT_NE(filter->sharedMesh.get(), nullptr);
    Mesh* mesh = filter->sharedMesh.get();
    EXPECT_EQ(mesh->vertices().size(), sprite->vertices().size());
    // A full-rectangle sprite is two triangles, hence six indices.
    EXPECT_EQ(mesh->indexCount(), 6);
    ASSERT_NE(renderer->propertyBlock(), nullptr);
    // The texture goes through the property block and not the material, so sprites with different
    // textures can keep sharing one material.
    EXPECT_EQ(renderer->propertyBlock()->GetTexture("_MainTex"), texture);
    // Clearing the sprite leaves the built mesh on the filter; what goes is the block with its
    // texture. The check below accepts either no block or an empty one.
    ms->SetSprite(nullptr);
    EXPECT_EQ(filter->sharedMesh.get(), mesh);
    const MaterialPropertyBlock* cleared = renderer->propertyBlock();
    EXPECT_TRUE(cleared == nullptr || cleared->isEmpty());
}

// The brush holds two masks and paints from the current one into the other, then makes the other
// current. The test follows that swap through the mask index, the image's material and the frame
// log.
TEST(UIBrush, StrokesAlternateTheMasksAndCallsWithoutMasksDoNothing) {
    UIScene ui(200, 100);
    GameObject* go = GameObject::Create("Scratch");
    // Kept inactive so that the material is on the image before the brush is first enabled.
    go->SetActive(false);
    go->AddComponent<RectTransform>();
    auto* raw = go->AddComponent<UI::RawImage>();
    raw->SetMaterial(Material::Create(Shader::Find("UI/Brush") ? Shader::Find("UI/Brush") : Shader::Create("UI/Brush")));
    auto* brush = go->AddComponent<UIBrush>();
    // No brush set: enabling makes no masks, and every call is ignored.
    go->SetActive(true);
    brush->Init();
    brush->Begin();
    brush->Draw(10, 10);
    brush->Clear();
    EXPECT_EQ(brush->mask(0), nullptr);
    EXPECT_FALSE(brush->painted());

    // Masks are made on enabling, so the object is switched off, given its brush settings and
    // switched on again.
    go->SetActive(false);
    brush->brushShader = Shader::Find("UI/Brush");
    brush->brushTex = Object::Create<Texture2D>(20, 10);
    brush->brushScale = Vector2(2, 1);
    brush->DefaultTex = Object::Create<Texture2D>(200, 100);
    go->SetActive(true);
    ASSERT_NE(brush->mask(0), nullptr);
    EXPECT_EQ(brush->mask(0)->name(), "UIBrushMaskRT0");
    EXPECT_EQ(brush->mask(1)->name(), "UIBrushMaskRT1");
    EXPECT_EQ(brush->mask(0)->width(), 200);
    brush->Init();
    EXPECT_EQ(raw->material()->GetTexture("_BrushMask"), brush->mask(0));
    brush->Begin();
    EXPECT_EQ(brush->brushMaterial()->GetTexture("_BrushTex"), brush->brushTex.get());
    brush->Draw(50, 25);
    EXPECT_EQ(brush->currentMask(), 1);
    EXPECT_EQ(raw->material()->GetTexture("_BrushMask"), brush->mask(1));
    // The first two values are the stroke's place in the 200 x 100 area: 50 / 200 and 25 / 100.
    // The last two are the area over the scaled brush: 200 / (20 x 2) = 5 and 100 / (10 x 1) = 10.
    EXPECT_EQ(brush->brushMaterial()->GetVector("_BrushUVParams"), Vector4(0.25f, 0.25f, 5.0f, 10.0f));
    // The second stroke goes back into mask 0. Only the x place changes, to 60 / 200 = 0.3.
    brush->Draw(60, 25);
    EXPECT_EQ(brush->currentMask(), 0);
    EXPECT_TRUE(brush->painted());
    EXPECT_EQ(brush->brushMaterial()->GetVector("_BrushUVParams"), Vector4(0.3f, 0.25f, 5.0f, 10.0f));
    // On the frame log: the default texture into mask 0, then one brush blit per stroke, each
    // from the current mask into the other one through the brush material.
    std::vector<const FrameLogEntry*> blits = FrameLog::instance().Filter(CommandOp::Blit);
    // Asserted, not just expected, because the entries are indexed below.
    ASSERT_EQ(blits.size(), 3u) << FrameLog::instance().Dump();
    EXPECT_EQ(blits[0]->FindResource("destination")->name, "UIBrushMaskRT0");
    // Source and destination for each stroke. The second row is the first one reversed, as the
    // masks swap roles.
    const char* strokes[2][2] = {{"UIBrushMaskRT0", "UIBrushMaskRT1"}, {"UIBrushMaskRT1", "UIBrushMaskRT0"}};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the blit of the default texture, so stroke i is found at i + 1.
        const FrameLogEntry* e = blits[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(e->FindResource("source")->name, strokes[i][0]);
        EXPECT_EQ(e->FindResource("destination")->name, strokes[i][1]);
        EXPECT_EQ(e->material, brush->brushMaterial()->name());
        ASSERT_NE(e->FindResource("_BrushTex"), nullptr);
        EXPECT_EQ(e->FindResource("_BrushTex")->id, brush->brushTex->GetInstanceID());
    }
    // Switching the object off lets go of the masks, so the next enabling has to make new ones.
    go->SetActive(false);
    EXPECT_EQ(brush->mask(0), nullptr);
}

TEST(DropdownEx, ListStatusSwitchesObjectsAndCallsOnlyOnChange) {
    UIScene ui;
    GameObject* go = GameObject::Create("Drop");
    go->AddComponent<RectTransform>();
    auto* drop = go->AddComponent<DropdownEx>();
    GameObject* open = GameObject::Create("Open");
    GameObject* closed = GameObject::Create("Closed");
    // The open object starts hidden, in line with a drop-down that starts closed.
    open->SetActive(false);
    // A null entry among the objects must not stop the switch.
    drop->activeGameObject = {open, nullptr};
    drop->inactiveGameObject = {closed};
    std::vector<bool> calls;
    std::vector<bool> seenActive;
    auto handle = drop->AddListChangeListener([&](bool shown) {
        calls.push_back(shown);
        seenActive.push_back(open->activeSelf());  // called before the switch
    });
    // This listener throws whenever it is called, yet the objects must still be switched. Its
    // handle is not kept, so it stays registered and also throws on the closing call at the end.
    drop->AddListChangeListener([](bool) { throw std::runtime_error("listener broke"); });
    // The list is closed already, so this is no change and no listener runs.
    drop->SetListShowStatus(false);
    EXPECT_TRUE(calls.empty());
    drop->SetListShowStatus(true);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(seenActive, std::vector<bool>{false});
    EXPECT_TRUE(open->activeSelf());
    EXPECT_FALSE(closed->activeSelf());
    EXPECT_TRUE(drop->ListShowStatus());
    // Asking for the state it is already in must not call the listeners a second time.
    drop->SetListShowStatus(true);
    EXPECT_EQ(calls.size(), 1u);
    // With the recorder removed, closing adds no call to the list but still switches both objects
    // back.
    drop->RemoveListChangeListener(handle);
    drop->SetListShowStatus(false);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(open->activeSelf());
    EXPECT_TRUE(closed->activeSelf());
}

} // namespace
