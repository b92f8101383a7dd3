/*
 * Drives the asset-backed render features through a test fixture and checks what they register,
 * report, load and record. A test creates a feature, either calls it directly or puts it in the
 * pipeline asset's list or the Features registry, and then reads back fields, registry items or
 * the commands logged by a Render. The registry, the shader keywords and the fixture's asset
 * outlive a single step, so state set early in a test carries into its later renders. Created
 * assets are raw pointers that the tests destroy themselves, and a feature added by hand is taken
 * out of the registry first.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/Shader.h"
#include "render/environment/features/Blur.h"
#include "render/environment/features/DepthMapFeature.h"
#include "render/environment/features/FeatureDataTypes.h"
#include "render/environment/features/GhostShadowDrawer.h"
#include "render/environment/features/Grab.h"
#include "render/environment/features/HightFog.h"
#include "render/environment/features/LensFlareAsset.h"
#include "render/environment/features/Outline.h"
#include "render/environment/features/PlanarShadow.h"
#include "render/environment/features/Reflection.h"
#include "render/environment/features/RenderObjects.h"
#include "render/environment/features/RoleOcclusion.h"
#include "render/environment/features/SSAO.h"
#include "render/environment/features/ScriptableRenderFeature.h"
#include "render/environment/features/ScriptableRenderObjects.h"
#include "render/environment/features/Snapshot.h"
#include "render/environment/features/ToonMask.h"
#include "render/environment/features/UnderWater.h"
#include "render/environment/features/WaterWave.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/ISkybox.h"
#include "render/pipeline/driver/PipelineDataTypes.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "tests/render/environment/features/FeatureTestFixture.h"

using namespace featuretest;

namespace {

// Counts its calls and leaves the context alone, so it can be drawn with a context that has no
// render context behind it.
class CountingSky : public ISkybox {
public:
    void Draw(PipelineContext&) override { ++draws; }
    int draws = 0;
};

class NoGhosts : public IGhostShadowEffect {
public:
    void UpdateAndDrawGhosts(PipelineContext&) override { ++calls; }
    int calls = 0;
};

// Turns tags into their names, keeping order and duplicates, so a list can be compared with plain
// strings and a mismatch prints readably.
std::vector<std::string> TagNames(const std::vector<Zemble::ShaderTagId>& tags) {
    std::vector<std::string> names;
    for (const auto& t : tags) names.push_back(t.name());
    return names;
}

using AssetFeatureTest = FeatureTest;

} // namespace

TEST_F(AssetFeatureTest, RenderObjectsTagListsFollowTheOverridePassNames) {
    struct Row {
        std::string opaque, transparent;
        std::vector<std::string> expected;
    };
    // An empty name falls back to "Forward", two equal names collapse into one tag, and the opaque
    // tag comes before the transparent one. For example "" with "B" gives Forward, B, while "A"
    // with "" gives A, Forward.
    const Row rows[] = {
        {"Forward", "Forward", {"Forward"}},
        {"Outline", "Outline", {"Outline"}},
        {"A", "B", {"A", "B"}},
        {"", "", {"Forward"}},
        {"", "B", {"Forward", "B"}},
        {"A", "", {"A", "Forward"}},
    };
    for (const Row& r : rows) {
        auto* f = Zemble::ScriptableObject::Create<ScriptableRenderObjects>();
        f->overrideOpaquePassName = r.opaque;
        f->overrideTransparentPassName = r.transparent;
        f->Setup();
        // Setup clears the dirty mark, which is what makes the second call below skip the rebuild.
        EXPECT_FALSE(f->isDirty);
        EXPECT_EQ(TagNames(f->shaderTagIdList), r.expected) << r.opaque << "/" << r.transparent;
        // Clean: a second set-up keeps what it built.
        f->overrideOpaquePassName = "Changed";
        f->Setup();
        EXPECT_EQ(TagNames(f->shaderTagIdList), r.expected);
        Zemble::Object::DestroyImmediate(f);
    }
}

TEST_F(AssetFeatureTest, AttributeFlagsPerClass) {
    PipelineContext& context = pipeline->forwardRender()->context();
    auto* srf = Zemble::ScriptableObject::Create<ScriptableRenderFeature>();
    srf->attributeFlag = AttributeFlag::MotionVectors;
    auto* sro = Zemble::ScriptableObject::Create<ScriptableRenderObjects>();
    sro->attributeFlag = AttributeFlag::DepthMap;
    auto* ssao = Zemble::ScriptableObject::Create<SSAO>();
    ssao->attributeFlag = AttributeFlag::MotionVectors;  // not used
    Blur blurInPlace, blurInto;
    // The two blurs differ just in having a target of their own, and that alone moves the expected
    // value from 5 to 1.
    blurInto.renderTarget = Zemble::RenderTargetIdentifier("_Elsewhere");
    Reflection reflection;
    reflection.attributeFlag = AttributeFlag::DepthMap;
    RenderObjects objects;
    Grab grab;
    Snapshot snapshot;
    ToonMask toon;
    Outline outline;
    RoleOcclusion occlusion;
    HightFog fog(nullptr);
    UnderWater water(nullptr);
    WaterWave wave(nullptr);
    PlanarShadow planar;
    DepthMapFeature depth;
    GhostShadowDrawer ghosts(nullptr);
    struct Row {
        const char* name;
        IFeature* feature;
        // Held as an int because the flags are bits that combine: 5 is 4 and 1 together, 10 is 8
        // and 2.
        int expected;
    };
    // Some features pass on the flag set on them and some add bits of their own. The
    // ScriptableRenderObjects row returns its DepthMap setting, 2, unchanged, while
    // ScriptableRenderFeature adds 1 to what it was given. SSAO reports 0 here although a flag was
    // set on it.
    const Row rows[] = {
        {"ScriptableRenderFeature", srf, 32 | 1},
        {"ScriptableRenderObjects", sro, 2},
        {"SSAO off", ssao, 0},
        {"RenderObjects", &objects, 0},
        {"Reflection", &reflection, 2},
        {"Grab", &grab, 5},
        {"Blur in place", &blurInPlace, 5},
        {"Blur into a target", &blurInto, 1},
        {"Snapshot", &snapshot, 1},
        {"ToonMask", &toon, 1},
        {"Outline", &outline, 0},
        {"RoleOcclusion", &occlusion, 0},
        {"HightFog", &fog, 10},
        {"UnderWater", &water, 2},
        {"WaterWave", &wave, 1},
        {"PlanarShadow", &planar, 0},
        {"DepthMapFeature", &depth, 2},
        {"GhostShadowDrawer", &ghosts, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(int(r.feature->GetAttributeFlag(context)), r.expected) << r.name;
    // Drawing into its own texture adds bit 1 to the asset's setting, so 2 becomes 3.
    sro->isRenderToRT = true;
    EXPECT_EQ(int(sro->GetAttributeFlag(context)), 2 | 1);
    // Once switched on, SSAO reports 16 alone; the MotionVectors value set earlier still does not
    // show up.
    ssao->useSSAO = true;
    EXPECT_EQ(int(ssao->GetAttributeFlag(context)), 16);
    // The element type is spelled out because the three pointers have different types, so a bare
    // braced list could not be deduced. The other features live on the stack and need no
    // destroying.
    for (Zemble::Object* o : std::initializer_list<Zemble::Object*>{srf, sro, ssao}) Zemble::Object::DestroyImmediate(o);
}

TEST_F(AssetFeatureTest, TheAssetRegistersItselfAndLeavesOnDisable) {
    auto* f = Zemble::ScriptableObject::Create<ScriptableRenderObjects>();
    f->cameraTagFlag = CameraTagFlag::UICamera;
    f->passEvent = PassEvent::AfterRenderingTransparents;
    f->isExecuteInEditMode = true;
    // The feature goes into the asset's list instead of being added to the registry directly, so
    // the Render below has to do the registering.
    asset->renderFeatures.push_back(f);
    asset->isDirty = true;
    Render();
    // Asserted, not just expected, because the next line indexes the first item.
    ASSERT_EQ(Features::Instance().items().size(), 1u);
    // The item carries the feature's own settings: camera tags and pass event are copied as they
    // are, and isExecuteInEditMode arrives as includeSceneCamera. It is not read after Disable,
    // which empties the registry.
    const FeatureItem& item = Features::Instance().items()[0];
    EXPECT_EQ(item.feature, f);
    EXPECT_EQ(item.cameraTags, CameraTagFlag::UICamera);
    EXPECT_EQ(item.passEvent, PassEvent::AfterRenderingTransparents);
    EXPECT_TRUE(item.includeSceneCamera);
    EXPECT_FALSE(f->isDirty);
    // Enabling again marks it dirty; disabling takes it out.
    f->Disable();
    EXPECT_TRUE(Features::Instance().items().empty());
    f->Enable();
    EXPECT_TRUE(f->isDirty);
    // The test does not mark the asset dirty again; enabling the feature followed by a Render is
    // enough to bring it back.
    Render();
    EXPECT_EQ(Features::Instance().items().size(), 1u);
    // Both lists are emptied by hand so the asset keeps no pointer to the feature. The final check
    // then shows that destroying it clears the registry as well.
    asset->renderFeatures.clear();
    asset->lastRenderFeautes.clear();
    Zemble::Object::DestroyImmediate(f);
    EXPECT_TRUE(Features::Instance().items().empty());
}

// The features run only while their asset's pipeline draws: when the pipeline goes (another
// asset became active) they leave the registry, and register again once the asset draws again.
// A feature that goes leaves every asset's lists, also those of assets not active.
TEST_F(AssetFeatureTest, FeaturesRunOnlyWhileTheirAssetsPipelineDraws) {
    auto* f = Zemble::ScriptableObject::Create<SSAO>();
    asset->renderFeatures.push_back(f);
    asset->isDirty = true;
    Render();
    ASSERT_EQ(Features::Instance().items().size(), 1u);
    // Disposing empties the registry and the asset's record of last features, but the feature is
    // still in renderFeatures, from which the next Render registers it again without further
    // set-up.
    pipeline->Dispose(true);
    EXPECT_TRUE(Features::Instance().items().empty()) << "a switched-away asset's feature stays registered";
    EXPECT_TRUE(asset->lastRenderFeautes.empty());
    Render();
    EXPECT_EQ(Features::Instance().items().size(), 1u) << "registered again when the asset draws again";

    auto* other = Zemble::Object::Create<VeskRenderPipelineAsset>();
    // This second asset is not rendered in the test, so its two lists are filled by hand to give
    // the feature a place in an asset that is not active.
    other->renderFeatures.push_back(f);
    other->lastRenderFeautes.push_back(f);
    // One destroy has to reach both assets and the registry; an entry left in one of them would be
    // a dangling pointer.
    Zemble::Object::DestroyImmediate(f);
    EXPECT_TRUE(asset->renderFeatures.empty());
    EXPECT_TRUE(other->renderFeatures.empty());
    EXPECT_TRUE(other->lastRenderFeautes.empty());
    EXPECT_TRUE(Features::Instance().items().empty());
    Zemble::Object::DestroyImmediate(other);
}

// A pipeline asset's document lists its features by reference; a reference to a data asset
// that is no render feature is refused with the reason.
TEST_F(AssetFeatureTest, APipelineAssetDocumentListsItsFeatures) {
    // The types are registered before the documents below name them in their "type" entries.
    PipelineDataTypes::Register();
    FeatureDataTypes::Register();
    auto* ssao = Zemble::ScriptableObject::Create<SSAO>();
    auto* notAFeature = Zemble::ScriptableObject::Create<LensFlareAsset>();
    notAFeature->SetName("flare");
    Zemble::SerializeContext context;
    // Resolves a reference in the document to an object made above. Anything other than the two
    // known names, a JSON null included, gives nullptr.
    context.readObject = [&](const nlohmann::json& j) -> Zemble::Object* {
        if (j == "ssao") return ssao;
        if (j == "flare") return notAFeature;
        return nullptr;
    };
    std::string error;
    auto* loaded = dynamic_cast<VeskRenderPipelineAsset*>(Zemble::ScriptableObject::CreateFromJson(
        nlohmann::json::parse(R"({"type": "VeskRenderPipelineAsset", "fields": {"renderFeatures": ["ssao", null]}})"), context, error));
    ASSERT_NE(loaded, nullptr) << error;
    // A null reference keeps its slot, so the list has two entries and later ones would not shift.
    ASSERT_EQ(loaded->renderFeatures.size(), 2u);
    // The cast gives the base pointer type the list is compared by; with several bases its address
    // may differ from that of the SSAO pointer.
    EXPECT_EQ(loaded->renderFeatures[0], static_cast<IScriptableRender*>(ssao));
    EXPECT_EQ(loaded->renderFeatures[1], nullptr);
    // Here the reference does resolve, but to an object of the wrong kind. The whole asset is then
    // refused, not loaded with the entry dropped.
    EXPECT_EQ(Zemble::ScriptableObject::CreateFromJson(
                  nlohmann::json::parse(R"({"type": "VeskRenderPipelineAsset", "fields": {"renderFeatures": ["flare"]}})"), context,
                  error),
              nullptr);
    EXPECT_NE(error.find("not a render feature"), std::string::npos) << error;
    Zemble::Object::DestroyImmediate(loaded);
    Zemble::Object::DestroyImmediate(ssao);
    Zemble::Object::DestroyImmediate(notAFeature);
}

TEST_F(AssetFeatureTest, SSAORunsItsFourPassesAndSwitchesTheKeyword) {
    auto* ssao = Zemble::ScriptableObject::Create<SSAO>();
    ssao->useSSAO = true;
    ssao->intensity = 0.5f;
    ssao->samleRadius = 2.0f;
    ssao->sampleCount = 8;
    ssao->rtSize = RtDimensionSize::Percent50;
    Add(ssao, PassEvent::AfterRenderingOpaques);
    Render();
    auto blits = Log("SSAO", Zemble::CommandOp::Blit);
    ASSERT_EQ(blits.size(), 4u) << Dump();
    // The names are looked up after the Render, since they come from the commands it logged.
    const std::string one = TemporaryName("SSAO", "_SSAO_OcclusionTexture1"), two = TemporaryName("SSAO", "_SSAO_OcclusionTexture2");
    ASSERT_FALSE(one.empty() || two.empty());
    // Source and destination of the four blits. The two textures swap roles from the second blit
    // on, so no pass reads the texture it writes. The empty first source means that blit's input
    // is not checked.
    const std::pair<std::string, std::string> hops[] = {{"", one}, {one, two}, {two, one}, {one, two}};
    for (int i = 0; i < 4; ++i) {
        // The blits use shader passes 0 to 3 in order, so the loop index doubles as the expected
        // pass.
        EXPECT_EQ(blits[size_t(i)]->pass, i);
        if (!hops[i].first.empty()) {
            EXPECT_EQ(blits[size_t(i)]->FindResource("source")->name, hops[i].first);
        }
        EXPECT_EQ(blits[size_t(i)]->FindResource("destination")->name, hops[i].second);
    }
    EXPECT_TRUE(Zemble::Shader::IsKeywordEnabled("_SCREEN_SPACE_OCCLUSION"));
    const Zemble::Vector4 params = asset->builtinResources->featureMaterials.ssao->GetVector("_SSAOParams");
    // The 2 and the 8 are the radius and sample count set above; the integer count travels as a
    // float.
    EXPECT_EQ(params, Zemble::Vector4(0.5f, 2.0f, 0.5f, 8.0f));
    auto temporaries = Log("SSAO", Zemble::CommandOp::GetTemporaryRT);
    ASSERT_EQ(temporaries.size(), 2u);
    // Percent50 halves the render width in integer arithmetic, so an odd width would round down.
    EXPECT_EQ(temporaries[0]->width, Cameras::renderWidth / 2);

    // Switched off it still runs every frame and keeps the keyword off.
    ssao->useSSAO = false;
    // Two frames tell a disable sent each frame from one sent just at the switch: in the second
    // case the second frame would log none.
    for (int frame = 0; frame < 2; ++frame) {
        Render();
        EXPECT_TRUE(Log("SSAO", Zemble::CommandOp::Blit).empty());
        EXPECT_EQ(Log("SSAO", Zemble::CommandOp::DisableShaderKeyword).size(), 1u) << Dump();
        EXPECT_FALSE(Zemble::Shader::IsKeywordEnabled("_SCREEN_SPACE_OCCLUSION"));
    }
    // Removed before it is destroyed so that the registry holds no pointer to a dead feature.
    Features::Instance().RemoveFeature(ssao);
    Zemble::Object::DestroyImmediate(ssao);
}

TEST_F(AssetFeatureTest, ScriptableRenderFeatureMakesItsTextureOrProcessesTheIntermediate) {
    auto* f = Zemble::ScriptableObject::Create<ScriptableRenderFeature>();
    Add(f, PassEvent::AfterRenderingOpaques);
    Render();  // no material: nothing
    EXPECT_TRUE(Log("ScriptableRenderFeature").empty());
    // Without a material the feature stays dirty, so the set-up is still pending when a material
    // is assigned below.
    EXPECT_TRUE(f->isDirty);

    // The pass is chosen by its tag, not its position: "Forward" is the second of the two, so the
    // blit is expected to use pass 1 instead of the default 0.
    f->material = Zemble::Material::Create(TaggedShader("Test/Effect", {"Other", "Forward"}));
    f->rtDimensionSize = RtDimensionSize::Percent50;
    Render();
    auto blits = Log("ScriptableRenderFeature", Zemble::CommandOp::Blit);
    ASSERT_EQ(blits.size(), 1u) << Dump();
    EXPECT_EQ(blits[0]->pass, 1);
    EXPECT_EQ(blits[0]->FindResource("destination")->name, TemporaryName("ScriptableRenderFeature", "ScriptableRenderFeatureRT"));
    EXPECT_EQ(Log("ScriptableRenderFeature", Zemble::CommandOp::GetTemporaryRT)[0]->width, Cameras::renderWidth / 2);
    EXPECT_FALSE(f->isDirty);

    // The feature is already clean and is not marked dirty again, yet the new render type takes
    // effect in the next Render.
    f->renderType = ScriptableRenderFeature::RenderType::ProcessIRT;
    Zemble::RenderTexture* before = nullptr;
    Zemble::RenderTexture* after = nullptr;
    // Two probes note the active colour texture just before and just after the feature runs.
    pipelinetest::RecordingFeature probeBefore("B"), probeAfter("A");
    probeBefore.onPass = [&](PassEvent, PipelineContext&) { before = RenderTarget::Instance->GetActiveColorTexture(); };
    probeAfter.onPass = [&](PassEvent, PipelineContext&) { after = RenderTarget::Instance->GetActiveColorTexture(); };
    // Taken out and added again so that it sits between the probes. They share one pass event, so
    // the order of adding decides the order of running.
    Features::Instance().RemoveFeature(f);
    Add(&probeBefore, PassEvent::AfterRenderingOpaques);
    Add(f, PassEvent::AfterRenderingOpaques);
    Add(&probeAfter, PassEvent::AfterRenderingOpaques);
    Render();
    blits = Log("ScriptableRenderFeature", Zemble::CommandOp::Blit);
    ASSERT_EQ(blits.size(), 1u);
    // Both pointers are dereferenced below, so the test stops here if a probe did not run or found
    // no texture.
    ASSERT_TRUE(before && after);
    // Processing the intermediate image swaps the active texture: the blit reads the one active
    // before and writes the one active after, so later features see the result.
    EXPECT_NE(before, after);
    EXPECT_EQ(blits[0]->FindResource("source")->id, before->GetInstanceID());
    EXPECT_EQ(blits[0]->FindResource("destination")->id, after->GetInstanceID());
    Features::Instance().RemoveFeature(f);
    Zemble::Object::DestroyImmediate(f);
}

TEST_F(AssetFeatureTest, ACustomSkyIsDrawnWhateverTheClearMode) {
    CountingSky sky;
    // The registry keeps a plain pointer to this stack object, so it is set back to null before
    // the test ends.
    Features::Instance().skybox = &sky;
    RenderObjects objects;
    auto* sro = Zemble::ScriptableObject::Create<ScriptableRenderObjects>();
    // DrawObjects is called directly instead of through a Render, so the camera is filled in by
    // hand and there is no render context.
    PipelineContext& context = pipeline->forwardRender()->context();
    context.camera = main;
    context.renderContext = nullptr;
    for (Zemble::CameraClearFlags flags : {Zemble::CameraClearFlags::Skybox, Zemble::CameraClearFlags::SolidColor, Zemble::CameraClearFlags::Depth}) {
        main->clearFlags = flags;
        // Reset for each clear mode so the counts start over: RenderObjects brings it to 1, the
        // asset with its sky switched off leaves it at 1, and switched on it makes 2.
        sky.draws = 0;
        objects.DrawObjects(context);
        EXPECT_EQ(sky.draws, 1) << int(flags);
        sro->isDrawkybox = false;
        sro->DrawObjects(context);
        EXPECT_EQ(sky.draws, 1);
        sro->isDrawkybox = true;
        sro->DrawObjects(context);
        EXPECT_EQ(sky.draws, 2);
    }
    Features::Instance().skybox = nullptr;
    Zemble::Object::DestroyImmediate(sro);
}

TEST_F(AssetFeatureTest, ScriptableRenderObjectsDrawsIntoItsOwnTextureWithOverrides) {
    auto* sro = Zemble::ScriptableObject::Create<ScriptableRenderObjects>();
    sro->isRenderToRT = true;
    // The override shader has "Forward" as its second pass, so the index found should be 1. A
    // result of 0 would mean the tag was not looked up.
    sro->overrideOpaqueMaterial = Zemble::Material::Create(TaggedShader("Test/Override", {"X", "Forward"}));
    // The box has a lit material of its own, so finding Test/Override on its draw proves that the
    // material was replaced.
    MakeRenderer("Box", MakeBox(Zemble::Vector3(0, 0, 5), Zemble::Vector3(1, 1, 1)), LitMaterial(Zemble::Color(1, 1, 1, 1)));
    Add(sro, PassEvent::AfterRenderingOpaques);
    Render();
    EXPECT_EQ(sro->opaquePassIndex, 1);
    int intoTexture = 0;
    const std::string texture = TemporaryName("ScriptableRenderObjects", "ScriptableRenderFeatureRT");
    // The box may also be drawn into other targets. Draws without a binding or with another colour
    // target are skipped, and exactly one must land in the feature's own texture.
    for (const BoundDraw& d : Draws()) {
        const auto* color = d.binding ? ColorTarget(*d.binding) : nullptr;
        if (color && color->name == texture) {
            ++intoTexture;
            EXPECT_EQ(d.draw->shader, "Test/Override");
            EXPECT_EQ(d.draw->pass, 1);
        }
    }
    EXPECT_EQ(intoTexture, 1) << Dump();
    Features::Instance().RemoveFeature(sro);
    Zemble::Object::DestroyImmediate(sro);
}

TEST_F(AssetFeatureTest, FeatureAssetsLoadFromTheirDocuments) {
    FeatureDataTypes::Register();
    FeatureDataTypes::Register();  // once is enough
    std::string error;
    // Enum fields are written as their numbers: 16 loads as UICamera, 3 as
    // AfterRenderingTransparents, 65536 as the RoleOcclusion layer, 50 as Percent50 and 7 as the
    // Default format.
    auto* objects = dynamic_cast<ScriptableRenderObjects*>(Zemble::ScriptableObject::CreateFromJson(
        nlohmann::json::parse(R"({"type": "ScriptableRenderObjects", "fields": {"cameraTagFlag": 16, "passEvent": 3,
            "layer": 6, "renderingLayerMask": 65536, "isDrawkybox": true, "overrideOpaquePassName": "Outline",
            "isRenderToRT": true, "rtDimensionSize": 50, "colorRtForamt": 7}})"),
        Zemble::SerializeContext{}, error));
    // A failed load and an object of another type both end up null after the cast, so this one
    // check covers the two cases.
    ASSERT_NE(objects, nullptr) << error;
    EXPECT_EQ(objects->cameraTagFlag, CameraTagFlag::UICamera);
    EXPECT_EQ(objects->passEvent, PassEvent::AfterRenderingTransparents);
    EXPECT_EQ(objects->layer, 6);
    EXPECT_EQ(objects->renderingLayerMask, RenderingLayerMask::RoleOcclusion);
    EXPECT_TRUE(objects->isDrawkybox);
    EXPECT_EQ(objects->rtDimensionSize, RtDimensionSize::Percent50);
    EXPECT_EQ(objects->colorRtForamt, ColorRtForamt::Default);
    EXPECT_TRUE(objects->isDirty);  // loading enables it
    objects->Setup();
    // The document names just the opaque pass. With the transparent one left out, the second tag
    // is Forward.
    EXPECT_EQ(TagNames(objects->shaderTagIdList), (std::vector<std::string>{"Outline", "Forward"}));

    auto* ssao = dynamic_cast<SSAO*>(Zemble::ScriptableObject::CreateFromJson(
        nlohmann::json::parse(R"({"type": "SSAO", "fields": {"useSSAO": true, "samleRadius": 0.25, "sampleCount": 6}})"),
        Zemble::SerializeContext{}, error));
    ASSERT_NE(ssao, nullptr) << error;
    EXPECT_TRUE(ssao->useSSAO);
    EXPECT_FLOAT_EQ(ssao->samleRadius, 0.25f);
    EXPECT_EQ(ssao->sampleCount, 6);
    // The property id is ready straight after loading, before a Setup or Render.
    EXPECT_EQ(ssao->paramsId, Zemble::PropertyId::Intern("_SSAOParams"));
    Zemble::Object::DestroyImmediate(objects);
    Zemble::Object::DestroyImmediate(ssao);
}

TEST_F(AssetFeatureTest, FlareLayoutsLoadFromTheirDocuments) {
    FeatureDataTypes::Register();
    std::string error;
    // The two blocks fill in different members, so what one leaves out can be checked against the
    // defaults. The number 2 for flareTexModel loads as _4x4.
    auto* flare = dynamic_cast<LensFlareAsset*>(Zemble::ScriptableObject::CreateFromJson(
        nlohmann::json::parse(R"({"type": "LensFlareAsset", "fields": {"fadeWithAlpha": true, "flareTexModel": 2,
            "spriteBlocks": [{"index": 1, "block": {"x": 0.5, "y": 0, "width": 0.5, "height": 0.5}, "offset": -1},
                             {"useLightColor": true, "scale": 2, "color": {"r": 1, "g": 0, "b": 0, "a": 0.5}}]}})"),
        Zemble::SerializeContext{}, error));
    ASSERT_NE(flare, nullptr) << error;
    EXPECT_EQ(flare->TypeName(), "LensFlareAsset");
    EXPECT_TRUE(flare->fadeWithAlpha);
    EXPECT_FALSE(flare->fadeWithScale);
    EXPECT_EQ(flare->flareTexModel, FlareTexModel::_4x4);
    ASSERT_EQ(flare->spriteBlocks.size(), 2u);
    EXPECT_EQ(flare->spriteBlocks[0].index, 1);
    EXPECT_EQ(flare->spriteBlocks[0].block, Zemble::Rect(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(flare->spriteBlocks[0].offset, -1);
    EXPECT_EQ(flare->spriteBlocks[0].color, Zemble::Color::white) << "members left out keep their defaults";
    EXPECT_TRUE(flare->spriteBlocks[1].useLightColor);
    EXPECT_EQ(flare->spriteBlocks[1].scale, 2);
    EXPECT_EQ(flare->spriteBlocks[1].color, Zemble::Color(1, 0, 0, 0.5f));
    Zemble::Object::DestroyImmediate(flare);

    // A block that does not fit refuses the asset, naming where.
    EXPECT_EQ(Zemble::ScriptableObject::CreateFromJson(
                  nlohmann::json::parse(R"({"type": "LensFlareAsset", "fields": {"spriteBlocks": [{}, {"scale": "big"}]}})"),
                  Zemble::SerializeContext{}, error),
              nullptr);
    // The path counts blocks from zero, so [1] is the second block, followed by the member that
    // did not fit.
    EXPECT_NE(error.find("spriteBlocks[1].scale"), std::string::npos) << error;
}
