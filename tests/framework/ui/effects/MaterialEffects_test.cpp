// The shared effect materials: the key, the cache, the holder component and the four material
// effects that write into it, and the clip modifier.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EffectTestSupport.h"
#include "framework/ui/effects/UIBlur.h"
#include "framework/ui/effects/UIClipModifier.h"
#include "framework/ui/effects/UIEffectMaterials.h"
#include "framework/ui/effects/UIGrayscale.h"
#include "framework/ui/effects/UIMaterialEffect.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Application.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"

using namespace Zemble;
using namespace Takrel;
using EffectTests::EffectShader;
using UITests::UIScene;

namespace {

// Reads what the last rebuild handed to the canvas renderer. A change to an effect shows here
// after the next ui.Update(), which is why the tests update before they ask.
Material* Drawn(UI::Graphic* g) { return g->canvasRenderer()->GetMaterial(0); }

// As a set, the keywords compare without regard to order, and comparing whole sets also catches a
// keyword that should not be on.
std::set<std::string> Keywords(const Material* m) {
    auto k = m->shaderKeywords();
    return {k.begin(), k.end()};
}

// Play mode is the default; a test that leaves it puts it back.
struct OutsidePlayMode {
    // Lasts for a scope: the destructor brings play mode back even when an ASSERT leaves the test
    // early. It sets true and not the value found before, so these guards are not made to be
    // nested.
    OutsidePlayMode() { Application::SetIsPlaying(false); }
    ~OutsidePlayMode() { Application::SetIsPlaying(true); }
};

} // namespace

TEST(UIEffectMaterialKey, EqualityToleratesTinyColourDifferencesAndEqualKeysHashAlike) {
    UIEffectMaterialKey a;
    a.EnableInnerBevel = true;
    a.HighlightColor = Color(1, 0.5f, 0.25f, 1);
    a.HighlightOffset = Vector2(0.1f, 0.1f);
    UIEffectMaterialKey b = a;
    b.HighlightColor.r -= 1e-6f;  // squared difference 1e-12
    // Offsets have a tolerance too: 5e-6 on one axis still counts as equal.
    b.HighlightOffset.y += 5e-6f;
    EXPECT_TRUE(a.Equals(b));
    // A hash lookup compares keys after their hashes have met. Equal keys with different hashes
    // would miss each other and get two materials, so the hash must not depend on differences that
    // Equals forgives.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());

    UIEffectMaterialKey zero, negativeZero;
    // 0.0 and -0.0 compare equal but differ in their bits, so a hash over the raw bits would tell
    // them apart.
    negativeZero.BlurDistance = -0.0f;
    EXPECT_TRUE(zero.Equals(negativeZero));
    EXPECT_EQ(zero.GetHashCode(), negativeZero.GetHashCode());

    UIEffectMaterialKey nan;
    // A NaN is unequal to itself under ==, so Equals cannot rest on a plain comparison of the
    // floats.
    nan.BlurDistance = std::nanf("");
    EXPECT_TRUE(nan.Equals(nan)) << "a key always equals itself, or the cache could not find it again";

    // Together with the 1e-6 from before the difference is about 1.01e-4, whose square lies above
    // the tolerance.
    b.HighlightColor.r -= 1e-4f;  // squared difference 1e-8
    EXPECT_FALSE(a.Equals(b));
    UIEffectMaterialKey grey = a;
    // The grey level is a whole number and has no tolerance: one step makes another key.
    grey.GrayScale = 1;
    EXPECT_FALSE(a.Equals(grey));
}

TEST(UIEffectMaterialKey, MaterialsSwitchTheFeaturesTheKeyAsksFor) {
    UIScene ui;
    EffectShader();
    auto* overlay = Object::Create<Texture2D>(4, 4);
    // One case of the table. The keywords are compared as a full set, floats lists properties with
    // their expected values, and absent names those the material must not have been given.
    struct Row {
        const char* what;
        UIEffectMaterialKey key;
        std::set<std::string> keywords;
        std::vector<std::pair<const char*, float>> floats;
        std::vector<const char*> absent;
    };
    // Starts from the default key, so a row states just the fields in which it differs.
    auto key = [](auto change) {
        UIEffectMaterialKey k;
        change(k);
        return k;
    };
    // Grey levels below 255 blend, with the share of colour that is left in _GrayLerp; 255 has a
    // keyword of its own and needs no share. The negative blur differs from the default key and so
    // still gets a material, but one with no keyword switched on.
    std::vector<Row> rows = {
        {"grey 128", key([](auto& k) { k.GrayScale = 128; }), {"UIEFFECT_GRAYSCALE_LERP"}, {{"_GrayLerp", 1 - 128 / 255.0f}}, {}},
        {"grey 255", key([](auto& k) { k.GrayScale = 255; }), {"UIEFFECT_GRAYSCALE"}, {}, {"_GrayLerp"}},
        {"still overlay", key([&](auto& k) { k.OverlayTexture = overlay; }), {"UIEFFECT_OVERLAY"}, {}, {"_OverlaySpeed"}},
        {"moving overlay", key([&](auto& k) { k.OverlayTexture = overlay; k.OverlaySpeed = 0.5f; }),
         {"UIEFFECT_OVERLAY_ANIMATION"}, {{"_OverlaySpeed", 0.5f}}, {}},
        {"blur 0.1", key([](auto& k) { k.BlurDistance = 0.1f; }), {"UIEFFECT_BLUR"}, {{"_BlurDistance", 0.1f}}, {}},
        {"negative blur", key([](auto& k) { k.BlurDistance = -1.0f; }), {}, {}, {"_BlurDistance"}},
        {"blur and grey", key([](auto& k) { k.BlurDistance = 0.2f; k.GrayScale = 255; }),
         {"UIEFFECT_BLUR", "UIEFFECT_GRAYSCALE"}, {{"_BlurDistance", 0.2f}}, {}},
    };
    for (const Row& row : rows) {
        // Names the row in a failure message, since the checks below are the same lines for each
        // row.
        SCOPED_TRACE(row.what);
        Material* m = row.key.CreateMaterial();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->shader()->name(), "UI/Effect");
        EXPECT_EQ(Keywords(m), row.keywords);
        for (auto [name, value] : row.floats) EXPECT_NEAR(m->GetFloat(name), value, 1e-6f) << name;
        // Asks whether the property was set at all. A read through GetFloat could not tell an
        // unset property from one that holds 0.
        for (const char* name : row.absent) EXPECT_FALSE(m->properties().HasFloat(PropertyId(name).id)) << name;
    }
    // 1 - 128 / 255 = 0.498, written as a number to check the formula used in the table.
    EXPECT_NEAR(rows[0].key.CreateMaterial()->GetFloat("_GrayLerp"), 0.498f, 0.001f);

    // Row 3 is the moving overlay. The index depends on the order of the table, so a row put in
    // before it changes which key is taken here.
    UIEffectMaterialKey moving = rows[3].key;
    moving.OverlayColorMode = ColorModeEnum::Screen;
    Material* m = moving.CreateMaterial();
    EXPECT_EQ(m->GetTexture("_OverlayTex"), overlay);
    // The colour mode reaches the shader as an integer: Screen is 2, and Additive, checked below,
    // is 1.
    EXPECT_EQ(m->GetInt("_OverlayColorMode"), 2);

    UIEffectMaterialKey bevel;
    bevel.EnableInnerBevel = true;
    bevel.HighlightColor = Color(1, 0.5f, 0, 1);
    bevel.HighlightColorMode = ColorModeEnum::Additive;
    bevel.ShadowColor = Color(0, 0, 0.5f, 1);
    bevel.ShadowColorMode = ColorModeEnum::Screen;
    bevel.HighlightOffset = Vector2(0.1f, -0.2f);
    m = bevel.CreateMaterial();
    EXPECT_EQ(Keywords(m), std::set<std::string>{"UIEFFECT_INNER_BEVEL"});
    EXPECT_EQ(m->GetColor("_HighlightColor"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m->GetInt("_HighlightColorMode"), 1);
    EXPECT_EQ(m->GetColor("_ShadowColor"), Color(0, 0, 0.5f, 1));
    EXPECT_EQ(m->GetInt("_ShadowColorMode"), 2);
    // The two-part offset is stored as a four-part vector with zeros in z and w.
    EXPECT_EQ(m->GetVector("_HighlightOffset"), Vector4(0.1f, -0.2f, 0, 0));

    EXPECT_EQ(UIEffectMaterialKey().CreateMaterial(), nullptr) << "the default key asks for nothing";
}

TEST(UIEffectMaterials, EqualKeysShareOneCountedMaterialUntilTheLastHolderLetsGo) {
    UIScene ui;
    EffectShader();
    std::vector<UIGrayscale*> greys;
    for (int i = 0; i < 10; ++i) {
        // Adding the grayscale also brings the UIMaterialEffect that holds the count; the end of
        // this test fetches it from the same object.
        auto* g = ui.Add<UI::Image>("Image" + std::to_string(i), {50, 50})->gameObject()->AddComponent<UIGrayscale>();
        g->SetGrayScale(128);
        greys.push_back(g);
    }
    ui.Update();
    // The first image's material is the reference that the other nine have to match by pointer.
    Material* shared = Drawn(greys[0]->GetComponent<UI::Image>());
    ASSERT_NE(shared, nullptr);
    for (UIGrayscale* g : greys) EXPECT_EQ(Drawn(g->GetComponent<UI::Image>()), shared);
    // The count goes by holders: ten images, ten counts, one cache entry.
    EXPECT_EQ(UIEffectMaterials::RefCount(shared), 10);
    EXPECT_EQ(UIEffectMaterials::Count(), 1u);

    // Its holder moves from one material to the other during the rebuild: the shared one drops to
    // 9, and the new one starts at 1.
    greys[3]->SetGrayScale(255);
    ui.Update();
    Material* second = Drawn(greys[3]->GetComponent<UI::Image>());
    EXPECT_NE(second, shared);
    EXPECT_TRUE(second->IsKeywordEnabled("UIEFFECT_GRAYSCALE"));
    EXPECT_EQ(UIEffectMaterials::RefCount(shared), 9);
    EXPECT_EQ(UIEffectMaterials::RefCount(second), 1);
    EXPECT_EQ(UIEffectMaterials::Count(), 2u);

    // A destroyed holder gives its count back.
    Object::DestroyImmediate(greys[0]->gameObject());
    EXPECT_EQ(UIEffectMaterials::RefCount(shared), 8);
    Object::DestroyImmediate(greys[3]->gameObject());
    // The pointer can still be passed here because in play mode the material itself lives on until
    // the end of the frame.
    EXPECT_EQ(UIEffectMaterials::RefCount(second), 0);
    EXPECT_EQ(UIEffectMaterials::Count(), 1u);

    // Setting the level it already has takes no material work.
    UIMaterialEffect* holder = greys[1]->GetComponent<UIMaterialEffect>();
    greys[1]->SetGrayScale(128);
    // The same pointer as before and a clean material flag: the holder neither freed its material
    // nor asked for another.
    EXPECT_EQ(holder->heldMaterial(), shared);
    EXPECT_FALSE(greys[1]->GetComponent<UI::Image>()->materialDirty());
}

TEST(UIEffectMaterials, TheLastFreeDestroysAtOnceOutsidePlayModeAndAtTheFrameEndInIt) {
    UIScene ui;
    EffectShader();
    UIEffectMaterialKey key;
    key.BlurDistance = 0.05f;
    {
        OutsidePlayMode editing;
        // A Ref does not keep its object alive; it turns false once the object is destroyed. That
        // is how this test watches the material go.
        Ref<Material> m = UIEffectMaterials::Get(key);
        ASSERT_TRUE(m);
        // A second Get for the same key returns the same material and counts again, so it takes
        // two calls of Free to let go of it.
        EXPECT_EQ(UIEffectMaterials::Get(key), m.get());
        UIEffectMaterials::Free(m.get());
        EXPECT_TRUE(m);
        UIEffectMaterials::Free(m.get());
        EXPECT_FALSE(m) << "destroyed at once";
    }
    // The earlier material was destroyed and its entry is gone, so this Get makes a new one with a
    // count of 1.
    Ref<Material> m = UIEffectMaterials::Get(key);
    UIEffectMaterials::Free(m.get());
    EXPECT_TRUE(m) << "deferred in play mode";
    // The count is 0 at once, although the object lives until the frame ends.
    EXPECT_EQ(UIEffectMaterials::RefCount(m.get()), 0);
    ui.frames.Step();
    EXPECT_FALSE(m);

    testsupport::LogCapture log;
    // This material did not come from Get, so the cache has no key for it and reports that in the
    // log.
    UIEffectMaterials::Free(Object::Create<Material>());
    EXPECT_TRUE(log.Contains(LogType::Error, "Can not find the material key."));
}

TEST(UIMaterialEffect, KeepsItsMaterialForEqualKeysAndFallsBackWithoutTheShader) {
    UIScene ui;
    UI::Image* image = ui.Add<UI::Image>("Image", {50, 50});
    // Taken before an effect is on the image, as the material to fall back to. The shader must not
    // exist yet either, so EffectShader() is called further down.
    Material* base = image->materialForRendering();
    {
        testsupport::LogCapture log;
        image->gameObject()->AddComponent<UIBlur>()->SetBlur(0.1f);
        ui.Update();
        EXPECT_EQ(Drawn(image), base) << "no shader: the base material";
        // The second rebuild has to be forced, since nothing about the image has changed.
        image->SetMaterialDirty();
        ui.Update();
        EXPECT_EQ(log.Count("Can not found shader: 'UI/Effect'"), 2) << "asked again at every rebuild";
    }
    EffectShader();
    // Creating the shader does not mark the image, so it takes a dirty flag to make the holder ask
    // again.
    image->SetMaterialDirty();
    ui.Update();
    auto* holder = image->GetComponent<UIMaterialEffect>();
    Material* blurred = Drawn(image);
    ASSERT_NE(blurred, base);
    EXPECT_TRUE(blurred->IsKeywordEnabled("UIEFFECT_BLUR"));
    EXPECT_FLOAT_EQ(blurred->GetFloat("_BlurDistance"), 0.1f);
    EXPECT_FLOAT_EQ(holder->MaterialKey().BlurDistance, 0.1f);

    // A key that differs by less than the tolerance is no change: nothing stored, nothing freed.
    UIEffectMaterialKey nearly = holder->MaterialKey();
    // Shadow green goes from 0 to 5e-6, a squared difference of 2.5e-11. The exact 0 checked below
    // shows that the key was dropped and not stored.
    nearly.ShadowColor.g = 5e-6f;
    holder->SetMaterialKey(nearly);
    EXPECT_EQ(holder->MaterialKey().ShadowColor.g, 0.0f);
    EXPECT_EQ(holder->heldMaterial(), blurred);
    // Still 1: had the holder taken the material again without freeing it, the count would be 2.
    EXPECT_EQ(UIEffectMaterials::RefCount(blurred), 1);

    // Disabled, the holder passes the base material on (and keeps its count).
    holder->SetEnabled(false);
    ui.Update();
    EXPECT_EQ(Drawn(image), base);
    holder->SetEnabled(true);
    ui.Update();
    // The same pointer as before, because the count kept while disabled held the material in the
    // cache.
    EXPECT_EQ(Drawn(image), blurred);

    // Blur was the one thing in the key, so the holder lets go of its material and holds none.
    image->GetComponent<UIBlur>()->SetBlur(0.0f);
    ui.Update();
    EXPECT_EQ(Drawn(image), base) << "blur 0: the default key, no material";
    EXPECT_EQ(holder->heldMaterial(), nullptr);
}

TEST(UIMaterialEffect, TheEffectMaterialStillGoesThroughTheMasksAbove) {
    UIScene ui;
    EffectShader();
    UI::Image* maskImage = ui.Add<UI::Image>("Mask", {200, 200});
    maskImage->gameObject()->AddComponent<UI::Mask>();
    // The child hangs under the mask's transform, which is what puts it under the mask.
    UI::Image* child = ui.Add<UI::Image>("Child", {10, 10}, {0, 0}, maskImage->transform());
    child->gameObject()->AddComponent<UIGrayscale>()->SetGrayScale(255);
    ui.Update();
    Material* drawn = Drawn(child);
    auto* holder = child->GetComponent<UIMaterialEffect>();
    ASSERT_NE(holder->heldMaterial(), nullptr);
    // The holder keeps the cached material while the renderer draws with a changed one, so stencil
    // values never get into the material that equal keys share.
    EXPECT_NE(drawn, holder->heldMaterial()) << "a stencil material made from the effect material";
    EXPECT_EQ(drawn->shader()->name(), "UI/Effect");
    // The shader and the keyword have to survive the step to the stencil material, or a masked
    // graphic would lose its effect.
    EXPECT_TRUE(drawn->IsKeywordEnabled("UIEFFECT_GRAYSCALE"));
    EXPECT_EQ(drawn->GetInt("_Stencil"), 1);
    EXPECT_EQ(drawn->GetInt("_StencilComp"), 3);
}

TEST(UIMaterialEffect, WritersChangeOnlyTheirOwnFieldsAndTakeThemBackWhenDestroyed) {
    UIScene ui;
    EffectShader();
    UI::Image* image = ui.Add<UI::Image>("Image", {50, 50});
    auto* grey = image->gameObject()->AddComponent<UIGrayscale>();
    auto* blur = image->gameObject()->AddComponent<UIBlur>();
    auto* holder = image->GetComponent<UIMaterialEffect>();
    // Two effects on one object write into one holder. With a holder each, their settings could
    // not meet in a single material.
    ASSERT_EQ(image->gameObject()->GetComponents<UIMaterialEffect>().size(), 1u);
    // 300 - 256 = 44. The level is stored in 8 bits and wraps instead of stopping at 255, and -1
    // wraps to 255.
    grey->SetGrayScale(300);
    EXPECT_EQ(holder->MaterialKey().GrayScale, 44) << "the low 8 bits";
    grey->SetGrayScale(-1);
    EXPECT_EQ(holder->MaterialKey().GrayScale, 255);
    blur->SetBlur(0.1f);
    EXPECT_FLOAT_EQ(holder->MaterialKey().BlurDistance, 0.1f);
    // The blur has to read the key, change its own field and write the key back; starting from a
    // new key would wipe out the grey level.
    EXPECT_EQ(holder->MaterialKey().GrayScale, 255);
    ui.Update();
    Material* both = Drawn(image);
    EXPECT_EQ(Keywords(both), (std::set<std::string>{"UIEFFECT_BLUR", "UIEFFECT_GRAYSCALE"}));

    // The holder stays when one writer goes. The blur field returns to 0 and the grey level
    // remains, so the next rebuild picks a material for grey alone.
    Object::DestroyImmediate(blur);
    EXPECT_EQ(holder->MaterialKey().BlurDistance, 0.0f) << "a destroyed blur takes its blur along";
    ui.Update();
    EXPECT_EQ(Keywords(Drawn(image)), std::set<std::string>{"UIEFFECT_GRAYSCALE"});
    Object::DestroyImmediate(grey);
    EXPECT_EQ(holder->MaterialKey().GrayScale, 0);
    ui.Update();
    // Both fields are back at their defaults, so the key asks for nothing and the image's own
    // material is drawn.
    EXPECT_EQ(Drawn(image), image->material());
}

TEST(UIMaterialEffect, ADisabledBlurLeavesTheGraphicSharpUntilEnabledAgain) {
    UIScene ui;
    EffectShader();
    UI::Image* image = ui.Add<UI::Image>("Image", {50, 50});
    auto* blur = image->gameObject()->AddComponent<UIBlur>();
    auto* holder = image->GetComponent<UIMaterialEffect>();
    blur->SetBlur(0.2f);
    ui.Update();
    EXPECT_EQ(Keywords(Drawn(image)), std::set<std::string>{"UIEFFECT_BLUR"});

    blur->SetEnabled(false);
    // The key changes at the moment of disabling, before a rebuild; the update below is needed for
    // the drawn material to follow.
    EXPECT_EQ(holder->MaterialKey().BlurDistance, 0.0f);
    ui.Update();
    EXPECT_EQ(Drawn(image), image->material()) << "no blur drawn while disabled";
    // The component remembers 0.3 but does not write it, or a disabled blur would show again.
    blur->SetBlur(0.3f);
    EXPECT_EQ(holder->MaterialKey().BlurDistance, 0.0f) << "a change while disabled waits";

    blur->SetEnabled(true);
    // Enabling writes the remembered value, so the 0.3 set meanwhile arrives and not the 0.2 from
    // before.
    EXPECT_FLOAT_EQ(holder->MaterialKey().BlurDistance, 0.3f);
    ui.Update();
    EXPECT_EQ(Keywords(Drawn(image)), std::set<std::string>{"UIEFFECT_BLUR"});
}

TEST(UIClipModifier, EachRebuildMakesANewCopyAndOnlyTheLatestLives) {
    UIScene ui;
    UI::Image* image = ui.Add<UI::Image>("Image", {50, 50});
    auto* clip = image->gameObject()->AddComponent<UIClipModifier>();
    ui.Update();
    // Held as a Ref, so that the test can ask later whether the copy is still alive.
    Ref<Material> first = Drawn(image);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsKeywordEnabled("ENABLE_UI_CLIP"));
    EXPECT_FALSE(image->material()->IsKeywordEnabled("ENABLE_UI_CLIP")) << "a copy, not the base";
    // Nothing else has changed, so this forces the second rebuild and with it a second copy.
    image->SetMaterialDirty();
    ui.Update();
    Ref<Material> second = Drawn(image);
    EXPECT_NE(first.get(), nullptr) << "deferred in play mode";
    // The instance ids show that these are two objects, although they carry the same settings.
    EXPECT_NE(second.instanceId(), first.instanceId());
    // The end of the frame carries out the destruction that the second rebuild asked for; the
    // newer copy has to outlive it.
    ui.frames.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);

    {
        OutsidePlayMode editing;
        image->SetMaterialDirty();
        // The rebuild makes the third copy and destroys the second without waiting for a frame to
        // end.
        ui.Update();
        Ref<Material> third = Drawn(image);
        EXPECT_FALSE(second) << "outside play mode at once";
        // The copy goes when the modifier is disabled, before the renderer has been given another
        // material. The update that follows puts the image's own material back.
        clip->SetEnabled(false);
        EXPECT_FALSE(third) << "the last copy goes with the modifier";
        ui.Update();
        EXPECT_EQ(Drawn(image), image->material());
        // Nothing is left of the third copy, so enabling leads to a new one at the next rebuild.
        clip->SetEnabled(true);
        ui.Update();
        Ref<Material> fourth = Drawn(image);
        EXPECT_TRUE(fourth && fourth->IsKeywordEnabled("ENABLE_UI_CLIP"));
        // Destroying the modifier has to release its copy just as disabling does, since no later
        // rebuild of this component could do it.
        Object::DestroyImmediate(clip);
        EXPECT_FALSE(fourth);
    }
}
