/*
 * Checks how an actor's render component changes its renderers and materials when quality, parts,
 * shadows, culling or colours change. The tests start from the four-item actor of
 * ActorRenderWorld, some build further actors, and they then look at renderers, materials and the
 * log. Two views of a material matter: the one a renderer shares, and the own copy that MaterialAt
 * makes on request. Asking for the copy changes the renderer, so checks of sharing have to come
 * before it. Several tests undo a result by hand and repeat the call to show that the repeat does
 * nothing.
 */
#include "actors/render/ActorRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorRenderWorld.h"
#include "actors/components/AnimatorCull.h"
#include "render/materials/OptimizeShaderKeywordAsset.h"
#include "actors/components/GameObjectAttach.h"
#include "platform/engine/base/Errors.h"
#include "render/modules/SRPEffect.h"
#include "framework/core/GameLayers.h"

using namespace ActorRenderTests;
using Zemble::Material;
using Zemble::Ref;

namespace {

class ActorRenderTest : public ::testing::Test, public ActorRenderWorld {
protected:
    // Reads the renderer's slot without asking for a copy, as MaterialAt would, so the result can
    // be compared with the item's materials.
    Material* Shared(size_t i) { return RendererAt(i)->sharedMaterial(); }
    const ActorRender::RenderItem& Item(size_t i) { return actor->GetRenderList()[i]; }
};

TEST_F(ActorRenderTest, QualityTableKeepsHighForMidAndLowIgnoresOutOfRangeAndFallsBackToHigh) {
    // A mark on item 0's own copy shows whether a switch replaced it.
    MaterialAt(0)->SetFloat(Id("_EnableGray"), 7.0f);
    struct Row {
        int quality;
        int stored;
        bool switched;
    };
    // The rows run in order, each from the quality the one before it left. From 0, the values 1
    // and 2 are stored as 0 and replace nothing, 5 and -1 are ignored, the second 3 is no change,
    // and the final 0 is a switch because 4 came before it.
    const Row rows[] = {{1, 0, false}, {2, 0, false}, {5, 0, false}, {-1, 0, false}, {3, 3, true}, {3, 3, false}, {4, 4, true}, {0, 0, true}};
    for (const Row& row : rows) {
        actor->SetMaterialQuality(row.quality);
        EXPECT_EQ(actor->GetMaterialQuality(), row.stored) << "quality " << row.quality;
        // The mark is read through sharedMaterial because MaterialAt would make a new copy and
        // hide the loss of the old one.
        const bool copyKept = RendererAt(0)->ownsMaterial(0) && RendererAt(0)->sharedMaterial()->GetFloat(Id("_EnableGray")) == 7.0f;
        EXPECT_EQ(copyKept, !row.switched) << "quality " << row.quality;
        if (row.stored == 3 && row.switched) {
            for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Shared(i), Item(i).uiMaterial.get());
            EXPECT_EQ(Shared(3), Item(3).highMaterial.get()) << "no UI material: the high one draws";
        }
        if (row.stored == 4) {
            EXPECT_EQ(Shared(1), Item(1).cjMaterial.get());
            EXPECT_EQ(Shared(3), Item(3).highMaterial.get());
        }
        // A switch dropped the marked copy, so the next row needs a new mark. It comes after the
        // checks of shared materials, since it gives item 0 a copy again.
        if (row.switched) MaterialAt(0)->SetFloat(Id("_EnableGray"), 7.0f);
    }
}

TEST_F(ActorRenderTest, OverrideMaterialGoesEverywhereAndGrayIsNotReapplied) {
    OptimizeShaderKeywordAsset::Create({{1, "NormalGray"}, {2, "MultiColor"}});
    // Gray is on before the override, so there is a stored effect that could be written onto it.
    // The override has to stay free of it, being one material shared by four renderers.
    actor->SetIsGray(true);
    Material* over = MakeMaterial("Override");
    actor->SetRenderOverrideMaterial(over);
    for (size_t i = 0; i < kItems; ++i) {
        EXPECT_EQ(Shared(i), over) << i;
        EXPECT_FALSE(RendererAt(i)->ownsMaterial(0));
    }
    EXPECT_FALSE(over->IsKeywordEnabled("ENABLE_POST_EFFECT"));
    actor->SetMaterialQuality(3);
    for (size_t i = 0; i < kItems; ++i) EXPECT_EQ(Shared(i), over) << "whatever the quality";

    // Without the override, the switch writes the stored gray slot onto the new copies.
    actor->SetRenderOverrideMaterial(nullptr);
    for (size_t i = 0; i < kItems; ++i) {
        EXPECT_TRUE(RendererAt(i)->ownsMaterial(0)) << i;
        EXPECT_TRUE(MaterialAt(i)->IsKeywordEnabled("ENABLE_POST_EFFECT")) << i;
        EXPECT_EQ(MaterialAt(i)->GetFloat(Id("_PostEffectType")), 1.0f);
    }
}

TEST_F(ActorRenderTest, CullingTwiceActsOnceOnLayersAnimatorCullAndAttachments) {
    // Build an actor whose attachment exists before it wakes.
    auto* go = Zemble::GameObject::Create("Culled");
    go->SetActive(false);
    auto* child = Zemble::GameObject::Create("Weapon");
    child->transform()->SetParent(go->transform());
    auto* counted = child->AddComponent<Game::GameObjectAttach>();
    auto* body = Zemble::GameObject::Create("Body");
    body->transform()->SetParent(go->transform());
    auto* renderer = body->AddComponent<Zemble::MeshRenderer>();
    auto* culled = go->AddComponent<ActorRender>();
    ActorRender::RenderItem item;
    item.renderer = renderer;
    culled->SetRenderList({item});
    go->SetActive(true);

    culled->SetIsCulled(true);
    EXPECT_EQ(body->layer(), GameLayers::Invisible());
    EXPECT_TRUE(counted->IsSceneOptimize()) << "its effect is switched off";
    ASSERT_NE(go->GetComponent<AnimatorCull>(), nullptr) << "added on first use";
    // Both results of the first cull are undone by hand: had the second call acted, the layer
    // would not stay 5 and the flag would be on again.
    body->SetLayer(5);
    counted->SetIsDisableEffect(false);
    culled->SetIsCulled(true);
    EXPECT_EQ(body->layer(), 5) << "the second cull does nothing";
    EXPECT_FALSE(counted->IsSceneOptimize());
    culled->SetIsCulled(false);
    EXPECT_EQ(body->layer(), GameLayers::Default());
    EXPECT_FALSE(counted->IsSceneOptimize());

    // With an attachment, the quality override flag goes to it alone.
    culled->SetAttachEffectsQualityOverrideFlag(2);
    culled->SetAttachEffectsQualityOverrideFlag(2);
    EXPECT_EQ(counted->OverrideCalcRenderingFlag(), 2);
    culled->SetIsDisableAllAttachEffects(true, 1);
    EXPECT_EQ(counted->OverrideQualityLevel(), 1);
    EXPECT_TRUE(counted->IsSceneOptimize());
    counted->SetIsDisableEffect(false);
    culled->SetIsDisableAllAttachEffects(true, 1);
    EXPECT_FALSE(counted->IsSceneOptimize()) << "the same request again does nothing";
}

TEST_F(ActorRenderTest, WithoutAttachmentsTheOverrideFlagGoesToTheRenderEffects) {
    using Vesk::Rendering::SRP::Modules::SRPEffect;
    // The effect is added after the actor woke and is still reached. The second flag replaces the
    // first: 4 is read back, not 8 | 4 = 12.
    auto* effect = RendererAt(3)->gameObject()->AddComponent<SRPEffect>();
    actor->SetAttachEffectsQualityOverrideFlag(8);
    EXPECT_EQ(effect->overrideCalcRenderingFlag, 8);
    actor->SetAttachEffectsQualityOverrideFlag(4);
    EXPECT_EQ(effect->overrideCalcRenderingFlag, 4);
}

TEST_F(ActorRenderTest, TheRenderModuleReadsTheListAndSetsTheQualityLevel) {
    Vesk::Rendering::SRP::Modules::ISRPActorRender* face = actorObject->GetComponent<Vesk::Rendering::SRP::Modules::ISRPActorRender>();
    ASSERT_EQ(face, actor);
    EXPECT_TRUE(face->HasRenderList());
    EXPECT_EQ(face->RenderListCount(), kItems);
    EXPECT_EQ(face->RenderListRenderer(2), RendererAt(2));
    // One past the end gives null here, while ChangePart throws for a part past the list.
    EXPECT_EQ(face->RenderListRenderer(kItems), nullptr);
    face->SetSRPQualityLevel(2);
    EXPECT_EQ(actor->GetSRPQualityLevel(), 2);
}

TEST_F(ActorRenderTest, ChangePartTakesTheSharedBonesMeshAndMaterialsOfTheSource) {
    auto* sourceMesh = Zemble::Object::Create<Zemble::Mesh>();
    sourceMesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    sourceMesh->SetTriangles({0, 1, 2});
    auto* source = MakeActor("NewHair", {"Bip001", "Ponytail", "HeadBone"});
    auto* sourceRender = source->GetComponent<ActorRender>();
    // MakeActor puts the body first, so item 0 of the source carries the new hair: ChangePart
    // takes mesh, bones and materials from there and not from the source's own hair item.
    auto* sourceSkinned = static_cast<Zemble::SkinnedMeshRenderer*>(sourceRender->GetRenderList()[0].renderer.get());
    sourceSkinned->sharedMesh = sourceMesh;
    // This gives the hair its own copy, so the later ownsMaterial check shows that the change
    // dropped it.
    MaterialAt(2)->SetFloat(Id("_EnableHSV"), 1.0f);

    actor->ChangePart(ActorPart::Hair, source);
    auto* hair = static_cast<Zemble::SkinnedMeshRenderer*>(RendererAt(2));
    EXPECT_EQ(hair->sharedMesh.get(), sourceMesh);
    ASSERT_EQ(hair->bones.size(), 2u) << "the unknown Ponytail is skipped";
    EXPECT_EQ(hair->bones[0]->name(), "Bip001");
    EXPECT_EQ(hair->bones[1].get(), actor->bones().at("HeadBone").get()) << "the actor's own bone";
    EXPECT_EQ(hair->sharedMaterial(), sourceRender->GetRenderList()[0].highMaterial.get());
    EXPECT_FALSE(hair->ownsMaterial(0));
    EXPECT_EQ(Item(2).uiMaterial, sourceRender->GetRenderList()[0].uiMaterial);
    EXPECT_EQ(log.Count(Zemble::LogType::Error), 0);

    actor->ChangePart(static_cast<ActorPart>(5), source);
    EXPECT_EQ(log.Count(Zemble::LogType::Error), 0) << "a part above hair is ignored silently";
}

TEST_F(ActorRenderTest, ChangePartFailuresLogTheirMessageAndLeaveThePart) {
    auto* hair = static_cast<Zemble::SkinnedMeshRenderer*>(RendererAt(2));
    const Ref<Zemble::Mesh> oldMesh = hair->sharedMesh;
    const size_t oldBones = hair->bones.size();
    const Ref<Material> oldHigh = Item(2).highMaterial;

    auto* strangers = MakeActor("Stranger", {"Root", "Tail"});
    auto* noActorRender = Zemble::GameObject::Create("Plain");
    noActorRender->AddComponent<Zemble::SkinnedMeshRenderer>()->sharedMesh = mesh;
    auto* noSkinned = Zemble::GameObject::Create("Flat");
    noSkinned->AddComponent<ActorRender>();
    auto* noMesh = MakeActor("Hollow", {"Bip001"});
    // The body is the first skinned renderer found below the source.
    static_cast<Zemble::SkinnedMeshRenderer*>(noMesh->GetComponent<ActorRender>()->GetRenderList()[0].renderer.get())->sharedMesh = nullptr;

    struct Row {
        Zemble::GameObject* source;
        std::string message;
    };
    // Each source passes the tests of the rows above it and fails one more: no source, no
    // ActorRender, no skinned renderer, no mesh, no common bone. The first message names the part,
    // because there is no source to name.
    const Row rows[] = {
        {nullptr, "[ActorRender]合并的模型为空，请检查资源：Hair"},
        {noActorRender, "[ActorRender]模型没有ActorRender组件，请检查资源：Plain"},
        {noSkinned, "[ActorRender]模型没有SkinnedMeshRenderer组件，请检查资源：Flat"},
        {noMesh, "[ActorRender]模型SkinnedMeshRenderer组件上网格为空，请检查资源：Hollow"},
        {strangers, "[ActorRender]模型骨骼不一致，请检查资源：Actor, Stranger"},
    };
    for (const Row& row : rows) {
        // Gives the part its own copy again for this row. The ownership check after the loop
        // therefore speaks of the last row, the strangers, so that row has to stay last.
        MaterialAt(2)->SetFloat(Id("_EnableHSV"), 1.0f);
        actor->ChangePart(ActorPart::Hair, row.source);
        EXPECT_TRUE(log.Contains(Zemble::LogType::Error, row.message)) << row.message;
        EXPECT_EQ(hair->sharedMesh, oldMesh) << row.message;
        EXPECT_EQ(hair->bones.size(), oldBones) << row.message;
        EXPECT_EQ(Item(2).highMaterial, oldHigh) << row.message;
    }
    EXPECT_FALSE(hair->ownsMaterial(0)) << "after the bone test the part is back on its shared material";

    // UI quality and a source without UI material: the item holds the source's materials,
    // the mesh and bones stay.
    actor->SetMaterialQuality(3);
    auto* noUi = MakeActor("NoUi", {"Bip001"});
    // Taken by reference: clearing the UI material in a copy of the list would leave the source as
    // it was.
    auto& noUiList = noUi->GetComponent<ActorRender>()->GetRenderList();
    noUiList[0].uiMaterial = nullptr;
    // A quality switch falls back to the high material when an item has none for UI; ChangePart
    // logs an error instead.
    actor->ChangePart(ActorPart::Hair, noUi);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[ActorRender]模型材质球为空，请检查资源：NoUi"));
    EXPECT_EQ(hair->sharedMesh, oldMesh);
    EXPECT_EQ(Item(2).highMaterial, noUiList[0].highMaterial);
    EXPECT_EQ(Item(2).uiMaterial, nullptr);
}

TEST_F(ActorRenderTest, APartPastTheRenderListIsAnIndexError) {
    auto* bare = MakeActor("Bare", {"Bip001"}, false);
    auto* render = bare->GetComponent<ActorRender>();
    // The source here is a full actor, so the exception comes from the bare actor's own empty
    // list.
    EXPECT_THROW(render->ChangePart(ActorPart::Head, actorObject), Zemble::IndexOutOfRangeException);
    EXPECT_THROW(render->ChangeHairColor(1, 1, 1), Zemble::IndexOutOfRangeException);

    auto* emptySource = MakeActor("EmptySource", {"Bip001"}, false);
    emptySource->AddComponent<Zemble::SkinnedMeshRenderer>()->sharedMesh = mesh;
    // A mesh and a bone named like one of the actor's let the source through the mesh and bone
    // tests, so its empty render list is what throws.
    emptySource->GetComponent<Zemble::SkinnedMeshRenderer>()->bones = {Ref<Zemble::Transform>(emptySource->transform()->Find("GameObject/Bip001"))};
    EXPECT_THROW(actor->ChangePart(ActorPart::Body, emptySource), Zemble::IndexOutOfRangeException);
}

TEST_F(ActorRenderTest, CastShadowSkipsItemsThatNeverCast) {
    // GetRenderList hands out the live list, so this write reaches the actor without
    // SetRenderList.
    actor->GetRenderList()[1].notCastShadow = true;
    actor->SetIsCastShadow(true);
    for (size_t i = 0; i < kItems; ++i)
        EXPECT_EQ(RendererAt(i)->shadowCastingMode, i == 1 ? Zemble::ShadowCastingMode::Off : Zemble::ShadowCastingMode::On) << i;
    actor->SetIsCastShadow(false);
    for (size_t i = 0; i < kItems; ++i) EXPECT_EQ(RendererAt(i)->shadowCastingMode, Zemble::ShadowCastingMode::Off);
}

TEST_F(ActorRenderTest, MeshRenderersAreCachedFromTheFirstListAndMissingRenderersAreLogged) {
    ASSERT_EQ(actor->GetMeshRenderers().size(), 1u);
    actor->SetRenderList({});
    EXPECT_EQ(actor->GetMeshRenderers().size(), 1u) << "built once";
    // An item without a renderer is kept: SetLayer logs it with the actor's name, and GetRenderers
    // returns a null entry for it, which callers have to expect.
    ActorRender::RenderItem empty;
    actor->SetRenderList({empty});
    actor->SetLayer(3);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[ActorRender]模型renderer为空，请检查：Actor"));
    EXPECT_EQ(actor->GetRenderers(), std::vector<Zemble::Renderer*>{nullptr});
}

TEST_F(ActorRenderTest, InstancingSwitchTurnsInstancingOffOrGroupsTheMeshRenderers) {
    Material* high = Item(3).highMaterial.get();
    high->SetEnableInstancing(true);
    RendererAt(3)->sortingOrder = 5;
    ActorServices::Get().isEnableGPUInstancing = [] { return true; };
    // Going between 3 and 0 makes these real switches, as a repeated quality does nothing. The
    // sorting order after the first one serves as the reference instead of a fixed number.
    actor->SetMaterialQuality(3);
    const int grouped = RendererAt(3)->sortingOrder;
    actor->SetMaterialQuality(0);
    EXPECT_EQ(RendererAt(3)->sortingOrder, grouped) << "repeated switches do not drift";
    ActorServices::Get().isEnableGPUInstancing = [] { return false; };
    // The prop has no UI material, so its high one draws at quality 3, and instancing is switched
    // off on that shared material and not on a copy.
    actor->SetMaterialQuality(3);
    EXPECT_FALSE(high->enableInstancing()) << "the shared asset itself";
}

// ---- colours and material values ----

TEST_F(ActorRenderTest, GrayThenMultiColourThenGrayOffSwitchesThePostEffectOff) {
    OptimizeShaderKeywordAsset::Create({{1, "NormalGray"}, {2, "MultiColor"}});
    actor->SetIsMultiColor(false, Zemble::Color(1, 1, 1, 1));
    EXPECT_FALSE(RendererAt(0)->ownsMaterial(0)) << "unchanged: nothing written";
    actor->SetIsGray(true);
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_PostEffectType")), 1.0f);
    // One post effect is in force at a time: multi colour replaces gray and puts its colour in
    // _PostEffectParam. Turning gray off afterwards switches the effect off on the four items,
    // although its type was 2 by then.
    actor->SetIsMultiColor(true, Zemble::Color(1, 0, 0, 1));
    EXPECT_EQ(actor->PostEffectType(), 2);
    EXPECT_EQ(MaterialAt(2)->GetVector(Id("_PostEffectParam")), Zemble::Vector4(1, 0, 0, 1));
    actor->SetIsGray(false);
    for (size_t i = 0; i < kItems; ++i) EXPECT_FALSE(MaterialAt(i)->IsKeywordEnabled("ENABLE_POST_EFFECT")) << i;

    // The same slot twice writes once.
    actor->SetPostEffect(true, 4, Zemble::Vector4(0, 0, 0, 1));
    MaterialAt(0)->DisableKeyword("ENABLE_POST_EFFECT");
    actor->SetPostEffect(true, 4, Zemble::Vector4(0, 0, 0, 1));
    EXPECT_FALSE(MaterialAt(0)->IsKeywordEnabled("ENABLE_POST_EFFECT"));
}

TEST_F(ActorRenderTest, HairShadowColourNeedsTheHsvSwitchOn) {
    const int shadow = Id("_FirstShadowMultColor");
    // No hair colour has been set yet, so the call writes nothing, not even the property. After
    // ChangeHairColor the same call stores 255, 128, 0 as 1, 0.50196 and 0 with alpha 1, the
    // channels being divided by 255.
    actor->ChangeHairShadowColor(255, 128, 0);
    EXPECT_FALSE(MaterialAt(2)->properties().Has(shadow));
    actor->ChangeHairColor(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(MaterialAt(2)->GetFloat(Id("_Hue")), 0.1f);
    actor->ChangeHairShadowColor(255, 128, 0);
    const Zemble::Color c = MaterialAt(2)->GetColor(shadow);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 0.50196f, 1e-5f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FALSE(MaterialAt(1)->properties().Has(shadow)) << "the head is untouched";

    // The eye calls work on the head, item 1. Ending the transition clears its keyword and the HSV
    // switch too.
    actor->TransitionEyeColor(1, 2, 3, 4, 5, 6);
    EXPECT_TRUE(MaterialAt(1)->IsKeywordEnabled("ENABLE_HSV_TRANSITION"));
    EXPECT_EQ(MaterialAt(1)->GetFloat(Id("_ValueEnd")), 6.0f);
    actor->DisableTransitionEyeColor();
    EXPECT_FALSE(MaterialAt(1)->IsKeywordEnabled("ENABLE_HSV_TRANSITION"));
    EXPECT_EQ(MaterialAt(1)->GetFloat(Id("_EnableHSV")), 0.0f);
}

TEST_F(ActorRenderTest, AlphaThenResetRestoresTheBlendsFromBeforeTheFirstAlphaCall) {
    for (size_t i = 0; i < kItems; ++i) {
        MaterialAt(i)->SetFloat(Id("_SrcBlend"), 2.0f + i);
        MaterialAt(i)->SetFloat(Id("_DstBlend"), 7.0f);
    }
    actor->SetActorAlpha(5, 10, 0.4f);
    EXPECT_EQ(MaterialAt(0)->renderQueue(), 3000);
    EXPECT_FLOAT_EQ(MaterialAt(0)->GetColor(Id("_MainColor")).a, 0.4f);
    EXPECT_FLOAT_EQ(MaterialAt(0)->GetColor(Id("_MainColor")).r, 0.5f);
    // Were the blends saved again here, the reset would bring back the 5 and 10 of the first call.
    actor->SetActorAlpha(5, 10, 0.6f);  // a second call keeps the first one's saved blends
    actor->ResetActorAlpha();
    for (size_t i = 0; i < kItems; ++i) {
        Material* m = MaterialAt(i);
        EXPECT_EQ(m->GetFloat(Id("_SrcBlend")), 2.0f + i) << i;
        EXPECT_EQ(m->GetFloat(Id("_DstBlend")), 7.0f) << i;
        EXPECT_EQ(m->renderQueue(), 2000);
        EXPECT_TRUE(m->IsKeywordEnabled("ENABLE_ALPHA_BLEND"));
        EXPECT_EQ(m->GetFloat(Id("_EnableOutline")), 1.0f);
        EXPECT_FLOAT_EQ(m->GetColor(Id("_MainColor")).a, 1.0f);
    }
}

TEST_F(ActorRenderTest, ItemsFromPositionTenOnAreNeitherSavedNorRestored) {
    // auto makes a copy, so the actor gets the longer list when SetRenderList is called and not
    // before. Four items plus eight extras fill indexes 0 to 11.
    auto list = actor->GetRenderList();
    while (list.size() < 12) {
        auto* extra = Zemble::GameObject::Create("Extra");
        auto* r = extra->AddComponent<Zemble::MeshRenderer>();
        r->SetSharedMaterial(MakeMaterial("ExtraMat"));
        ActorRender::RenderItem item;
        item.renderer = r;
        list.push_back(item);
    }
    actor->SetRenderList(list);
    actor->SetActorAlpha(5, 10, 0.4f);
    actor->ResetActorAlpha();
    // Item 9 returns to the 1 of MakeMaterial, while item 10 keeps the 5 that SetActorAlpha wrote.
    // The render queue goes back to 2000 even past the saved ten.
    EXPECT_EQ(MaterialAt(9)->GetFloat(Id("_SrcBlend")), 1.0f);
    EXPECT_EQ(MaterialAt(10)->GetFloat(Id("_SrcBlend")), 5.0f) << "past the saved ten";
    EXPECT_EQ(MaterialAt(11)->renderQueue(), 2000);
    EXPECT_FALSE(MaterialAt(11)->IsKeywordEnabled("ENABLE_ALPHA_BLEND"));
}

TEST_F(ActorRenderTest, RimLightOffLeavesItsValuesAndPlaneOperationsWriteEveryItem) {
    actor->SetRimLightEffect(true, 1, 2, 3, 4, Zemble::Color(0, 1, 0, 1));
    // Switching off clears _EnableRimLight and drops the other arguments: _RGScale keeps the 2 of
    // the first call, not the 9.
    actor->SetRimLightEffect(false, 9, 9, 9, 9, Zemble::Color(1, 1, 1, 1));
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_EnableRimLight")), 0.0f);
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_RGScale")), 2.0f);
    actor->SetPlanarShadowPlane(0, 1, 0, 0.5f);
    actor->SetActorClipRect(1.0f, Zemble::Vector4(0, 0, 1, 1));
    actor->SetMaterialKeyword("ENABLE_X", true);
    for (size_t i = 0; i < kItems; ++i) {
        EXPECT_EQ(MaterialAt(i)->GetVector(Id("_PlanarShadowPlane")), Zemble::Vector4(0, 1, 0, 0.5f));
        EXPECT_EQ(MaterialAt(i)->GetFloat(Id("_EnableClipRect")), 1.0f);
        EXPECT_TRUE(MaterialAt(i)->IsKeywordEnabled("ENABLE_X"));
    }
}

} // namespace
