/*
 * Checks the pipeline's settings in three ways: records built in place and read back, an asset
 * whose settings take effect when a frame runs, and records read from JSON documents. In the frame
 * tests an edit to the fixture's asset reaches the context and the engine's global state through
 * Frame, so the order is edit, Frame, then check. The document tests call
 * PipelineDataTypes::Register before CreateFromJson, which returns null and puts the reason in
 * error when it refuses a document. Registered features and the fallback resources live outside
 * the asset.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "render/pipeline/settings/DynamicAtlasSettings.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/IScriptableRender.h"
#include "render/pipeline/settings/LodSetting.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/driver/PipelineDataTypes.h"
#include "render/pipeline/settings/PipelineOptimizeSetting.h"
#include "render/pipeline/settings/QzFeaturesSettings.h"
#include "render/pipeline/frame/QzPipelineResources.h"
#include "render/pipeline/frame/RenderBufferAction.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace pipelinetest;

namespace {

// Adds nothing to PipelineTest; it gives these tests their own suite name, while asset, pipeline,
// frames and Frame come from the base.
class SettingsTest : public PipelineTest {};

// Counts its registrations, so a test can tell a frame that registered the list from one that left
// it alone. Both Execute overloads do nothing, so it adds no drawing of its own to a frame.
class FakeRender : public IScriptableRender {
public:
    explicit FakeRender(std::string label) : label_(std::move(label)) {}
    bool dirty = false;
    int registered = 0;
    bool IsDirty() const override { return dirty; }
    // Removing before adding leaves one entry in Features for this object however often it
    // registers. Clearing dirty ends the request: left set, the next frame would find it and
    // register the whole list again.
    void RegisterFeature() override {
        ++registered;
        dirty = false;
        Features::Instance().RemoveFeature(this);
        Features::Instance().AddFeature(this, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    }
    void Execute(ProcessStep, PipelineContext&) override {}
    void Execute(PassEvent, PipelineContext&) override {}
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }

private:
    std::string label_;
};

} // namespace

// Documents may leave fields out, and those keep the defaults, so changing a value checked here
// also changes what a short document loads as.
TEST_F(SettingsTest, NewRecordsHoldTheirDefaults) {
    PipelineQualitySetting q;
    EXPECT_EQ(q.qualityLevel, SRPQualityLevel::Perfect);
    EXPECT_EQ(q.hdrColorFormat, ColorRtForamt::DefaultHDR);
    EXPECT_EQ(q.colorFormat, ColorRtForamt::Default);
    EXPECT_EQ(int(q.shaderQuality), 300);
    EXPECT_EQ(q.mainCameraDepthBit, DepthBit::DepthStencil32);
    EXPECT_EQ(q.uiCameraMsaa, MsaaQuality::Disabled);
    PipelineShadowSetting s;
    EXPECT_EQ(s.renderingLayerMask, RenderingLayerMask::ShadowCaster);
    EXPECT_EQ(s.delayRefreshFrame, 16);
    EXPECT_FLOAT_EQ(s.shadowDistance, 70.0f);
    // The count follows shadowCascades: a new record gives 4, and option number 1 in the document
    // test below gives 2.
    EXPECT_EQ(s.GetCascadeCount(), 4);
    PipelinePostProcessingSetting p;
    EXPECT_EQ(p.bloomPyramidSize, 8);
    EXPECT_FALSE(p.optimizeBloom);
    PipelineAnalyzeSetting a;
    EXPECT_EQ(a.profillingLevel, ProfilingLevel::None);
    EXPECT_EQ(a.luaMemorySetting.runCount, 100);
    EXPECT_EQ(a.luaMemorySetting.precisionRange, MinMaxFloat(1000.0f, 100000.0f));
    EXPECT_EQ(a.luaMemorySetting.memoryRange, MinMaxFloat(8.0f, 512.0f));
    PipelineOptimizeSetting o;
    EXPECT_EQ(o.sortSettting.opaqueSortingCriteria, 18);
    EXPECT_EQ(o.sortSettting.transparentSortingCriteria, 23);
    EXPECT_EQ(o.drawSetting.opaqueRenderingLayerMask, 1u);
    LodSetting lod;
    EXPECT_TRUE(lod.useGPUDriven);
    EXPECT_EQ(lod.loadSetting.cacheTime, 120);
    EXPECT_FLOAT_EQ(lod.cpuCullingSetting.maxDistance, 150.0f);
    EXPECT_EQ(lod.gpuCullingSetting.updateObjVisibilityPerFrame, 800);
    // A new asset starts dirty with an empty list of registered features, so its first frame has
    // to register whatever renderFeatures holds.
    VeskRenderPipelineAsset fresh;
    EXPECT_TRUE(fresh.isDirty);
    EXPECT_TRUE(fresh.lastRenderFeautes.empty());
}

TEST_F(SettingsTest, CascadeSplitsAreNormalised) {
    struct Row {
        ShadowCascadesOption option;
        Zemble::Vector3 in, out;
    };
    // Splits must rise, and the places an option does not use get fixed values. In the second row
    // x = 0.5 comes down to y's 0.3, then y goes up to 0.3 + 0.001 = 0.301 and z to 0.302. With
    // two cascades x = 1.5 is capped at 0.999, y becomes 1 and z 0; with no cascades x is 1 and
    // the rest 0. The first row already rises and stays as it is.
    const std::vector<Row> rows{
        {ShadowCascadesOption::FourCascades, {0.067f, 0.2f, 0.467f}, {0.067f, 0.2f, 0.467f}},
        {ShadowCascadesOption::FourCascades, {0.5f, 0.3f, 0.2f}, {0.3f, 0.301f, 0.302f}},
        {ShadowCascadesOption::TwoCascades, {1.5f, 0.3f, 0.2f}, {0.999f, 1.0f, 0.0f}},
        {ShadowCascadesOption::NoCascades, {0.5f, 0.3f, 0.2f}, {1.0f, 0.0f, 0.0f}},
    };
    for (const Row& r : rows) {
        // NormaliseSplits rewrites the splits in place according to the option, so both are set
        // first, on a fresh record for each row.
        PipelineShadowSetting s;
        s.shadowCascades = r.option;
        s.shadowCascadesSplitRation = r.in;
        s.NormaliseSplits();
        EXPECT_NEAR(s.shadowCascadesSplitRation.x, r.out.x, 1e-6f);
        EXPECT_NEAR(s.shadowCascadesSplitRation.y, r.out.y, 1e-6f);
        EXPECT_NEAR(s.shadowCascadesSplitRation.z, r.out.z, 1e-6f);
    }
}

// The flags are kept per camera kind, and isUICamera, which SetCamera sets from the tag, picks the
// mask. Bloom set for the UI shows under the UI tag, while the main camera's mask keeps its empty
// default. The tag is enough for this, so the camera itself can be null.
TEST_F(SettingsTest, PostProcessingMasksFollowTheCameraKind) {
    PipelinePostProcessingSetting p;
    p.uiPostProcessing = PostProcessingFlag::Bloom;
    PipelineContext context(nullptr);
    context.SetCamera(nullptr, CameraTag::UICamera);
    EXPECT_TRUE(p.HasPostProcessingFlag(context.isUICamera, PostProcessingFlag::Bloom));
    context.SetCamera(nullptr, CameraTag::MainCamera);
    EXPECT_FALSE(p.HasPostProcessing(context.isUICamera));
}

TEST_F(SettingsTest, TheAssetAppliesItsSettingsEveryFrame) {
    // The optimise settings are a separate object the asset refers to, unlike quality, shadow and
    // analyzeSetting, which are members of the asset, so this one has to exist before it can be
    // written.
    asset->optimizeSetting = Zemble::Object::Create<PipelineOptimizeSetting>();
    asset->optimizeSetting->useRenderBuffAction = true;
    asset->quality.shaderQuality = ShaderQuality::Mid;
    asset->quality.mainCameraMsaa = MsaaQuality::_4x;
    asset->analyzeSetting.profillingLevel = ProfilingLevel::Level2;
    // These are the unordered splits of the normalising test, so y = 0.301 after the frame shows
    // that running a frame normalises them in the asset itself.
    asset->shadow.shadowCascadesSplitRation = Zemble::Vector3(0.5f, 0.3f, 0.2f);
    Frame({});
    PipelineContext& c = pipeline->forwardRender()->context();
    // The context points at the asset's own record and not at a copy, so edits to the asset are
    // visible through it.
    EXPECT_EQ(c.quality.get(), &asset->quality);
    EXPECT_EQ(c.optimizeSetting.get(), asset->optimizeSetting.get());
    // These checks read static state and not the context: Mid gives a maximum shader LOD of 200,
    // and _4x gives 4 samples in both MsaaControl and QualitySettings.
    EXPECT_EQ(Zemble::Shader::globalMaximumLOD(), 200);
    EXPECT_TRUE(RenderBufferAction::enabled());
    EXPECT_EQ(Profilings::currentLevel(), ProfilingLevel::Level2);
    EXPECT_EQ(MsaaControl::mainCameraSamples, 4);
    EXPECT_EQ(Zemble::QualitySettings::antiAliasing(), 4);
    EXPECT_NEAR(asset->shadow.shadowCascadesSplitRation.y, 0.301f, 1e-6f);
    // A change shows on the next frame without a new pipeline.
    asset->quality.shaderQuality = ShaderQuality::Low;
    Frame({});
    EXPECT_EQ(Zemble::Shader::globalMaximumLOD(), 100);
}

TEST_F(SettingsTest, RenderFeaturesRegisterOnTheFirstFrameAndAgainWhenDirty) {
    FakeRender a{"a"}, b{"b"};
    // A null entry is skipped: three slots give two registrations, and lastRenderFeautes ends up
    // with 2 entries.
    asset->renderFeatures = {&a, nullptr, &b};
    Frame({});
    EXPECT_EQ(a.registered, 1);
    EXPECT_EQ(b.registered, 1);
    EXPECT_EQ(asset->lastRenderFeautes.size(), 2u);
    Frame({});
    EXPECT_EQ(a.registered, 1) << "nothing changed";
    b.dirty = true;
    Frame({});
    EXPECT_EQ(a.registered, 2) << "one dirty feature re-registers all";
    EXPECT_EQ(b.registered, 2);
    // Taken out of the list: unregistered on the next frame after the change is noted.
    asset->renderFeatures = {&a};
    // Neither feature is dirty at this point, so it is OnValidate that makes the asset take up the
    // new list.
    asset->OnValidate();
    Frame({});
    EXPECT_EQ(asset->lastRenderFeautes, (std::vector<IScriptableRender*>{&a}));
    // By now a has registered more than once, so a single entry shows both that b is gone and that
    // a was not added twice.
    ASSERT_EQ(Features::Instance().items().size(), 1u);
    EXPECT_EQ(Features::Instance().items()[0].feature, &a);
}

TEST_F(SettingsTest, UserLayerNamesFillEntriesFifteenToTwentyNine) {
    auto* user = Zemble::Object::Create<QzPipelineResources>();
    // Twenty names are offered for fifteen places: L0 to L14 land in entries 15 to 29, and L15 to
    // L19 are left out instead of running on into entries 30 and 31. The table has 32 entries, as
    // many as a 32-bit mask has bits.
    for (int i = 0; i < 20; ++i) user->renderingLayerMaskNames.push_back("L" + std::to_string(i));
    asset->userResources = user;
    // Created bare, these resources bring no layer names, which is why entries 0 to 14 come out
    // empty.
    asset->builtinResources = Zemble::Object::Create<PipelineResources>();
    std::vector<std::string> names = asset->renderingLayerMaskNames();
    ASSERT_EQ(names.size(), 32u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(names[i], "") << i;
    for (int i = 15; i < 30; ++i) EXPECT_EQ(names[i], "L" + std::to_string(i - 15)) << i;
    EXPECT_EQ(names[30], "");
    EXPECT_EQ(names[31], "");
}

TEST_F(SettingsTest, DefaultMaterialsAskTheUserResourcesFirst) {
    auto* shader = Zemble::Object::Create<Zemble::Shader>();
    auto* uiMaterial = Zemble::Material::Create(shader);
    auto* builtinUi = Zemble::Material::Create(shader);
    auto* builtin = Zemble::Object::Create<PipelineResources>();
    asset->builtinResources = builtin;
    // With no user resources and no UI material in the built-in ones the answer is null, so
    // callers have to expect that.
    EXPECT_EQ(asset->defaultUIMaterial(), nullptr);
    auto* user = Zemble::Object::Create<QzPipelineResources>();
    user->uiMaterial = uiMaterial;
    asset->userResources = user;
    EXPECT_EQ(asset->defaultUIMaterial(), uiMaterial);
    (void)builtinUi;
}

TEST_F(SettingsTest, TheAssetComesFromADocument) {
    PipelineDataTypes::Register();
    // The second call checks that registration can be repeated; the other document tests rely on
    // this too, since they register again when run in the same process.
    PipelineDataTypes::Register();
    // Enums are written as their numbers: depthmap 2 reads as DelayBlit, mainCameraResolution 80
    // as Percent80, and shadowCascades 1 as the two-cascade option.
    nlohmann::json doc = {{"type", "VeskRenderPipelineAsset"},
                          {"fields",
                           {{"depthmap", 2},
                            {"quality", {{"qualityLevel", 2}, {"mainCameraResolution", 80}}},
                            {"shadow", {{"shadowCascades", 1}, {"shadowDistance", 40}}},
                            {"analyzeSetting", {{"profillingLevel", 3}}}}}};
    std::string error;
    Zemble::SerializeContext context;
    // The cast gives null both for a refused document and for a record of another type, so the one
    // assertion below covers the two.
    auto* made = dynamic_cast<VeskRenderPipelineAsset*>(Zemble::ScriptableObject::CreateFromJson(doc, context, error));
    ASSERT_NE(made, nullptr) << error;
    EXPECT_EQ(made->depthmap, DepthMapOption::DelayBlit);
    EXPECT_EQ(made->quality.qualityLevel, SRPQualityLevel::Normal);
    EXPECT_EQ(made->quality.mainCameraResolution, RtDimensionSize::Percent80);
    EXPECT_EQ(made->quality.colorFormat, ColorRtForamt::Default) << "unnamed fields keep their defaults";
    EXPECT_EQ(made->shadow.GetCascadeCount(), 2);
    EXPECT_FLOAT_EQ(made->shadow.shadowDistance, 40.0f);
    EXPECT_EQ(made->analyzeSetting.profillingLevel, ProfilingLevel::Level3);
    EXPECT_NE(Zemble::ScriptableObject::FindType("QzFeaturesSettings"), nullptr);
}

// Built-in resources from a document name their groups' members; what they leave empty is the
// program's own (the fallback start-up hands in), also once a named member goes. The LOD
// settings' GPU culling record loads with its shader.
TEST_F(SettingsTest, BuiltinResourceGroupsAndTheGpuCullingRecordComeFromDocuments) {
    PipelineDataTypes::Register();
    auto* ownBlit = Zemble::Shader::Create("Own/Blit");
    auto* ssao = Zemble::Material::Create(ownBlit);
    auto* kernel = Zemble::Object::Create<Zemble::ComputeShader>(std::string("Own/LodCulling"), std::vector<std::string>{"CSLodCulling"});
    Zemble::SerializeContext context;
    // The context decides what an object reference in a document means. Here three plain names map
    // to the objects made above, and other values give null.
    context.readObject = [&](const nlohmann::json& j) -> Zemble::Object* {
        if (j == "blit") return ownBlit;
        if (j == "ssao") return ssao;
        if (j == "kernel") return kernel;
        return nullptr;
    };
    std::string error;
    auto* own = dynamic_cast<PipelineResources*>(Zemble::ScriptableObject::CreateFromJson(
        nlohmann::json::parse(R"({"type": "PipelineResources", "fields": {"builtinShaders": {"blit": "blit"},
            "featureMaterials": {"ssao": "ssao"}, "renderingLayerMaskNames": ["Water"]}})"),
        context, error));
    ASSERT_NE(own, nullptr) << error;
    EXPECT_EQ(own->builtinShaders.blit.get(), ownBlit);
    EXPECT_EQ(own->featureMaterials.ssao.get(), ssao);
    // A misspelt member in a resource group refuses the whole document, and the error names it.
    // This is stricter than a mainCameraDrawRenderers entry, where the test further down has an
    // unknown key accepted.
    EXPECT_EQ(Zemble::ScriptableObject::CreateFromJson(
                  nlohmann::json::parse(R"({"type": "PipelineResources", "fields": {"postShaders": {"uberr": "blit"}}})"), context, error),
              nullptr);
    EXPECT_NE(error.find("uberr"), std::string::npos) << error;

    PipelineResources* program = PipelineResources::CreateDefault();
    VeskRenderPipelineAsset::SetFallbackBuiltinResources(program);
    asset->builtinResources = own;
    // The result is put together member by member: blit and ssao come from own, while uber and
    // copyDepthCS, which own leaves empty, come from program. Naming blit does not make own answer
    // for the rest of builtinShaders.
    PipelineResources* effective = asset->effectiveBuiltinResources();
    ASSERT_NE(effective, nullptr);
    EXPECT_EQ(effective->builtinShaders.blit.get(), ownBlit);
    EXPECT_EQ(effective->featureMaterials.ssao.get(), ssao);
    EXPECT_EQ(effective->postShaders.uber.get(), program->postShaders.uber.get());
    EXPECT_EQ(effective->builtinShaders.copyDepthCS.get(), program->builtinShaders.copyDepthCS.get());
    EXPECT_EQ(effective->renderingLayerMaskNames, std::vector<std::string>{"Water"});
    Zemble::Object::DestroyImmediate(ownBlit);
    frames.Step();  // filled again on the next frame
    EXPECT_EQ(asset->effectiveBuiltinResources()->builtinShaders.blit.get(), program->builtinShaders.blit.get());
    asset->builtinResources = nullptr;
    EXPECT_EQ(asset->effectiveBuiltinResources(), program) << "an asset naming none uses the program's outright";

    auto* lod = dynamic_cast<LodSetting*>(Zemble::ScriptableObject::CreateFromJson(
        nlohmann::json::parse(R"({"type": "LodSetting", "fields": {"gpuCullingSetting": {"cullingShader": "kernel",
            "cullMulFactor": 2, "updateObjVisibilityPerFrame": 100}}})"),
        context, error));
    ASSERT_NE(lod, nullptr) << error;
    EXPECT_EQ(lod->gpuCullingSetting.cullingShader.get(), kernel);
    EXPECT_FLOAT_EQ(lod->gpuCullingSetting.cullMulFactor, 2.0f);
    EXPECT_FLOAT_EQ(lod->gpuCullingSetting.screenSizeMulFactor, 1.0f) << "unnamed members keep their defaults";
    EXPECT_EQ(lod->gpuCullingSetting.updateObjVisibilityPerFrame, 100);
    EXPECT_EQ(lod->gpuCullingSetting.updateObjMeshLodPerFrame, 50);
    // The fallback is static and not tied to this asset; left set, assets in later tests would be
    // filled from program.
    VeskRenderPipelineAsset::SetFallbackBuiltinResources(nullptr);
}

// Settings blocks read their numbers with the range check of every other field: a number
// outside an integer member's range (written as a float, 2.2e19) is refused, not cast.
TEST_F(SettingsTest, SettingsBlockNumbersOutsideTheirMembersRangeAreRefused) {
    PipelineDataTypes::Register();
    // The braces around the moved entry make it an array of one, as mainCameraDrawRenderers is a
    // list. The result is null when the document is refused.
    auto read = [](nlohmann::json drawRenderer, std::string& error) {
        nlohmann::json doc = {{"type", "PipelineOptimizeSetting"},
                              {"fields", {{"sortSettting", {{"useSortOptimize", true}}},
                                          {"drawSetting", {{"mainCameraDrawRenderers", {std::move(drawRenderer)}}}}}}};
        Zemble::SerializeContext context;
        return dynamic_cast<PipelineOptimizeSetting*>(Zemble::ScriptableObject::CreateFromJson(doc, context, error));
    };
    struct Case {
        const char* what;
        nlohmann::json entry;
    };
    // Each entry breaks one rule. 2.2222e19 is above the largest unsigned 64-bit value, about
    // 1.8e19; -3e9 is below the 32-bit minimum of -2147483648; 5000000000 fits 64 bits but not 32.
    // The fraction 2.5 is refused instead of being cut to 2.
    const Case refused[] = {
        {"an enum beyond any integer", {{"shaderTagType", 2.2222e19}}},
        {"an int member from a large float", {{"perObjectData", 1e20}}},
        {"an int member from a negative float", {{"perObjectData", -3e9}}},
        {"an int member from a whole number beyond it", {{"perObjectData", 5000000000LL}}},
        {"an int member from a fraction", {{"perObjectData", 2.5}}},
        {"an int member from text", {{"perObjectData", "many"}}},
    };
    for (const Case& c : refused) {
        std::string error;
        EXPECT_EQ(read(c.entry, error), nullptr) << c.what;
        // The error has to name the outer field and the record type, so that a bad number deep
        // inside a list entry can be traced to its settings block.
        EXPECT_NE(error.find("field drawSetting of data type PipelineOptimizeSetting"), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // The counterpart to the refused cases: 2.0 is written as a float but is whole and in range,
    // so it reads as enum number 2, and the unknown key is passed over.
    PipelineOptimizeSetting* made = read({{"Desc", "x"}, {"shaderTagType", 2.0}, {"perObjectData", 27}, {"unknown", 1}}, error);
    ASSERT_NE(made, nullptr) << error;
    ASSERT_EQ(made->drawSetting.mainCameraDrawRenderers.size(), 1u);
    const DrawingRenderersSettings& entry = made->drawSetting.mainCameraDrawRenderers[0];
    EXPECT_EQ(entry.shaderTagType, DrawingRenderersSettings::ShaderTagType::RolePhongForward);
    EXPECT_EQ(entry.perObjectData, 27);
    EXPECT_EQ(entry.Desc, "x");
    EXPECT_TRUE(made->sortSettting.useSortOptimize);
    EXPECT_EQ(made->sortSettting.opaqueSortingCriteria, 18) << "a member left out keeps its default";
    Zemble::Object::DestroyImmediate(made);
}

TEST_F(SettingsTest, TheDynamicAtlasSettingsComeFromADocumentAndWriteBackTheSame) {
    PipelineDataTypes::Register();
    using namespace DynamicAtlas;
    // The second atlas gives just a name, so it shows that list entries, like top-level fields,
    // fall back to their defaults: its width reads as 128.
    nlohmann::json doc = {{"type", "DynamicAtlasSettings"},
                          {"fields",
                           {{"spritePackerBatchDrawCount", 8},
                            {"atlasSettings",
                             {{{"name", "Icons"}, {"width", 1024}, {"height", 512}, {"alignSize", 4}, {"spritePackerType", 1},
                               {"isIncrementPackMode", true}},
                              {{"name", "Heads"}}}}}}};
    std::string error;
    Zemble::SerializeContext context;
    auto* made = dynamic_cast<DynamicAtlasSettings*>(Zemble::ScriptableObject::CreateFromJson(doc, context, error));
    ASSERT_NE(made, nullptr) << error;
    EXPECT_EQ(made->spritePackerBatchDrawCount, 8);
    EXPECT_EQ(made->batchNotifySpritePackReceiverCount, 16) << "unnamed fields keep their defaults";
    ASSERT_EQ(made->atlasSettings.size(), 2u);
    const DynamicAtlasSetting& icons = made->atlasSettings[0];
    EXPECT_EQ(icons.name, "Icons");
    EXPECT_EQ(icons.width, 1024);
    EXPECT_EQ(icons.height, 512);
    EXPECT_EQ(icons.padding, 2);
    EXPECT_EQ(icons.alignSize, ESpritePackerAlignSize::AS_4x4);
    EXPECT_EQ(icons.spritePackerType, ESpritePackerStrategyType::GPUCopyTexture);
    EXPECT_TRUE(icons.isIncrementPackMode);
    EXPECT_EQ(made->atlasSettings[1].name, "Heads");
    EXPECT_EQ(made->atlasSettings[1].width, 128);
    // What the record writes reads back to the same record.
    const auto* field = made->dataType()->FindField("atlasSettings");
    ASSERT_NE(field, nullptr);
    // The new document holds nothing but the list as written, so the enum, the flag and the order
    // of entries can come from no other place than the field's write function.
    auto* again = dynamic_cast<DynamicAtlasSettings*>(Zemble::ScriptableObject::CreateFromJson(
        {{"type", "DynamicAtlasSettings"}, {"fields", {{"atlasSettings", field->write(*made, context)}}}}, context, error));
    ASSERT_NE(again, nullptr) << error;
    ASSERT_EQ(again->atlasSettings.size(), 2u);
    EXPECT_EQ(again->atlasSettings[0].alignSize, ESpritePackerAlignSize::AS_4x4);
    EXPECT_TRUE(again->atlasSettings[0].isIncrementPackMode);
    EXPECT_EQ(again->atlasSettings[1].name, "Heads");
    // A record field of the wrong kind is refused with the reason.
    doc["fields"]["atlasSettings"][0]["width"] = "wide";
    EXPECT_EQ(Zemble::ScriptableObject::CreateFromJson(doc, context, error), nullptr);
    EXPECT_NE(error.find("field atlasSettings of data type DynamicAtlasSettings: atlasSettings[0]: "), std::string::npos) << error;
}
