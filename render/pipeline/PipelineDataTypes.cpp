/*
 * Makes the pipeline's settings and resource assets known to the ScriptableObject type table, so
 * that they can be found by name and their fields stored. The two codecs and the record lines
 * describe value types that the registered fields are built from; they stand ahead of Register
 * because a template specialisation must be declared before the first use that would instantiate
 * it. Register itself runs during static initialisation, through the constant at the end, and a
 * guard makes further calls do nothing.
 */
#include "render/pipeline/PipelineDataTypes.h"

#include "platform/engine/assets/ScriptableObject.h"
#include "render/pipeline/DynamicAtlasSettings.h"
#include "render/pipeline/FeaturesQuality.h"
#include "render/pipeline/IScriptableRender.h"
#include "render/pipeline/QzFeaturesSettings.h"
#include "render/pipeline/QzPipelineResources.h"
#include "render/pipeline/VeskRenderPipelineAsset.h"

// An atlas record: an object of its named members (enumerations as numbers); a missing member
// keeps its default.
template <>
struct Zemble::FieldCodec<Vesk::Rendering::SRP::DynamicAtlas::DynamicAtlasSetting> {
    using Setting = Vesk::Rendering::SRP::DynamicAtlas::DynamicAtlasSetting;
    // The one list of stored members, walked by both Write and Read, so a member added here is
    // written and read alike. The strings are the stored keys: after a rename, data saved under
    // the old key is no longer found and the member takes its default. The callback is generic
    // because the members differ in type.
    template <class F>
    static void Members(F&& f, Setting& s) {
        f("name", s.name);
        f("width", s.width);
        f("height", s.height);
        f("padding", s.padding);
        f("alignSize", s.alignSize);
        f("spritePackerType", s.spritePackerType);
        f("isIncrementPackMode", s.isIncrementPackMode);
        f("isDeprecated", s.isDeprecated);
    }
    static nlohmann::json Write(const Setting& value, const SerializeContext& c) {
        nlohmann::json out = nlohmann::json::object();
        // Members takes a mutable reference, since Read fills the object through it; the copy lets
        // Write use the same list on a const value.
        Setting copy = value;
        // The codec is picked from each member's own type, with the reference stripped by decay_t,
        // so a member of a new type needs a FieldCodec for that type.
        Members([&](const char* name, auto& member) { out[name] = FieldCodec<std::decay_t<decltype(member)>>::Write(member, c); }, copy);
        return out;
    }
    static void Read(const nlohmann::json& json, Setting& value, const SerializeContext& c) {
        // Reading goes into a fresh object that replaces the target at the end. A missing member
        // therefore gets its default and not what the target held before: reading only a width of
        // 512 sets the width and resets the rest. If a member's codec throws, the target is left
        // untouched.
        Setting out;
        Members(
            [&](const char* name, auto& member) {
                // On JSON that is not an object, contains gives false, so the result is a setting
                // made of defaults and no error is raised. A key that is present with a null value
                // does go to the member's codec.
                if (json.contains(name)) FieldCodec<std::decay_t<decltype(member)>>::Read(json[name], member, c);
            },
            out);
        value = std::move(out);
    }
    // A plain assignment; the clone context is not used, so nothing in a setting is remapped when
    // its owner is cloned.
    static void Copy(const Setting& from, Setting& to, const CloneContext&) { to = from; }
};

// A pipeline asset's render feature: a reference to an asset-defined feature (a data asset
// that is a render feature).
template <>
struct Zemble::FieldCodec<Vesk::Rendering::SRP::IScriptableRender*> {
    using Feature = Vesk::Rendering::SRP::IScriptableRender;
    // The interface pointer is cast across to Object, which is what the context can write. The
    // cast gives null for a null feature and also for one that is not an Object.
    static nlohmann::json Write(Feature* value, const SerializeContext& c) { return c.WriteObject(dynamic_cast<Object*>(value)); }
    static void Read(const nlohmann::json& json, Feature*& value, const SerializeContext& c) {
        Object* object = c.ReadObject(json);
        Feature* feature = dynamic_cast<Feature*>(object);
        // Tells an absent reference from a wrong one: a null object passes and sets the feature to
        // null, while an object of another type raises an error that names it. The throw comes
        // before the assignment, so the old value stays.
        if (object && !feature)
            throw FieldReadError("", "refers to a " + object->TypeName() + " '" + object->name() + "', not a render feature");
        value = feature;
    }
    static void Copy(Feature* from, Feature*& to, const CloneContext& c) {
        // The reference goes through Remap as an Object and is cast back to the interface. Unlike
        // Read, a result that is not a render feature becomes null without an error.
        to = dynamic_cast<Feature*>(c.Remap(dynamic_cast<Object*>(from)));
    }
};

namespace Vesk::Rendering::SRP {

// The built-in resources in their groups, and the LOD settings' GPU culling record.
ZEMBLE_RECORD(PipelineResources::BuiltinShaders, ZEMBLE_MEMBER(pbrLit), ZEMBLE_MEMBER(phongLit), ZEMBLE_MEMBER(blit),
              ZEMBLE_MEMBER(blendBlit), ZEMBLE_MEMBER(finalBlit), ZEMBLE_MEMBER(copyDepth), ZEMBLE_MEMBER(copyDepthCS))
ZEMBLE_RECORD(PipelineResources::DefaultMaterials, ZEMBLE_MEMBER(pbrLit), ZEMBLE_MEMBER(phongLit), ZEMBLE_MEMBER(particle),
              ZEMBLE_MEMBER(terrainPbrLit), ZEMBLE_MEMBER(uiDefault), ZEMBLE_MEMBER(uiHUDDefault))
ZEMBLE_RECORD(PipelineResources::FeatureMaterials, ZEMBLE_MEMBER(blur), ZEMBLE_MEMBER(lensFlare), ZEMBLE_MEMBER(hightFog),
              ZEMBLE_MEMBER(ssao))
ZEMBLE_RECORD(PipelineResources::PostShaders, ZEMBLE_MEMBER(bloom), ZEMBLE_MEMBER(depthOfField), ZEMBLE_MEMBER(colorLut),
              ZEMBLE_MEMBER(antiAliasing), ZEMBLE_MEMBER(uber), ZEMBLE_MEMBER(ambientOcclusion))
ZEMBLE_RECORD(PipelineResources::PostTextures, ZEMBLE_MEMBER(smaaAreaTex), ZEMBLE_MEMBER(smaaSearchTex))
ZEMBLE_RECORD(PipelineResources::TerrainShaders, ZEMBLE_MEMBER(grass))
ZEMBLE_RECORD(GpuCullingSetting, ZEMBLE_MEMBER(cullingShader), ZEMBLE_MEMBER(screenSizeMulFactor), ZEMBLE_MEMBER(cullMulFactor),
              ZEMBLE_MEMBER(updateObjVisibilityPerFrame), ZEMBLE_MEMBER(updateObjMeshLodPerFrame))

void PipelineDataTypes::Register() {
    using SO = Zemble::ScriptableObject;
    // This type is registered last, so finding it means that all the others are in the table too.
    // A type added after it would still be registered, but the test would no longer stand for the
    // whole list.
    if (SO::FindType("VeskRenderPipelineAsset")) return;
    // Each field pairs a stored name with a pointer to the member. The string is the key, so
    // sortSettting has to keep its spelling for saved assets to match.
    SO::RegisterType<PipelineOptimizeSetting>(
        "PipelineOptimizeSetting",
        {SO::MakeField("desc", &PipelineOptimizeSetting::desc), SO::MakeField("useEarlyZ", &PipelineOptimizeSetting::useEarlyZ),
         SO::MakeField("useRenderBuffAction", &PipelineOptimizeSetting::useRenderBuffAction),
         SO::MakeField("sortSettting", &PipelineOptimizeSetting::sortSettting),
         SO::MakeField("drawSetting", &PipelineOptimizeSetting::drawSetting)});
    // isDirty is registered like any other field here, so its value is part of the asset and not
    // just run-time state.
    SO::RegisterType<LodSetting>("LodSetting", {SO::MakeField("loadSetting", &LodSetting::loadSetting),
                                                SO::MakeField("cpuCullingSetting", &LodSetting::cpuCullingSetting),
                                                SO::MakeField("gpuCullingSetting", &LodSetting::gpuCullingSetting),
                                                SO::MakeField("analyze", &LodSetting::analyze),
                                                SO::MakeField("useGPUDriven", &LodSetting::useGPUDriven),
                                                SO::MakeField("isDirty", &LodSetting::isDirty)});
    SO::RegisterType<Modules::ModulesSetting>(
        "ModulesSetting",
        {SO::MakeField("desc", &Modules::ModulesSetting::desc),
         SO::MakeField("assetMaskNames", &Modules::ModulesSetting::assetMaskNames),
         SO::MakeField("boundsCPUCulling", &Modules::ModulesSetting::boundsCPUCulling),
         SO::MakeField("effect", &Modules::ModulesSetting::effect), SO::MakeField("actor", &Modules::ModulesSetting::actor),
         SO::MakeField("sceneObjBoundsCullingSetting", &Modules::ModulesSetting::sceneObjBoundsCullingSetting),
         SO::MakeField("adaptivePerformance", &Modules::ModulesSetting::adaptivePerformance)});
    // With isDirty among the fields, an asset can be loaded with the flag already set; the first
    // Terrains::Draw that sees it then marks every draw pass dirty and clears it.
    SO::RegisterType<TerrainSetting>("TerrainSetting", {SO::MakeField("patch", &TerrainSetting::patch),
                                                        SO::MakeField("detail", &TerrainSetting::detail),
                                                        SO::MakeField("isDirty", &TerrainSetting::isDirty)});
    SO::RegisterType<ClusterSetting>("ClusterSetting", {SO::MakeField("useCluster", &ClusterSetting::useCluster),
                                                        SO::MakeField("cullingShader", &ClusterSetting::cullingShader),
                                                        SO::MakeField("useTriangleCulling", &ClusterSetting::useTriangleCulling),
                                                        SO::MakeField("triangleCullingShader", &ClusterSetting::triangleCullingShader),
                                                        SO::MakeField("cullingSize", &ClusterSetting::cullingSize),
                                                        SO::MakeField("earlyZ", &ClusterSetting::earlyZ),
                                                        SO::MakeField("isDirty", &ClusterSetting::isDirty)});
    SO::RegisterType<CullingSetting>("CullingSetting", {SO::MakeField("hiz", &CullingSetting::hiz),
                                                        SO::MakeField("sizeCulling", &CullingSetting::sizeCulling),
                                                        SO::MakeField("useFrustum", &CullingSetting::useFrustum)});
    SO::RegisterType<FeaturesSettings>("FeaturesSettings", {SO::MakeField("qualityLevel", &FeaturesSettings::qualityLevel)});
    // Has no fields of its own to list; the last argument names the base type, which is registered
    // just above.
    SO::RegisterType<QzFeaturesSettings>("QzFeaturesSettings", {}, "FeaturesSettings");
    SO::RegisterType<FeaturesQuality>("FeaturesQuality", {SO::MakeField("list", &FeaturesQuality::list)});
    // A base without fields: the two resource types below name it as their base, and it is
    // registered ahead of them.
    SO::RegisterType<BasePipelineResources>("BasePipelineResources", {});
    using R = PipelineResources;
    // The grouped members are structs, stored through the record lines above. A new member inside
    // a group belongs in its record line, while a new group needs both a record and a field here.
    SO::RegisterType<R>("PipelineResources",
                        {SO::MakeField("builtinShaders", &R::builtinShaders), SO::MakeField("defaultMaterials", &R::defaultMaterials),
                         SO::MakeField("featureMaterials", &R::featureMaterials), SO::MakeField("postShaders", &R::postShaders),
                         SO::MakeField("postTextures", &R::postTextures), SO::MakeField("terrainShaders", &R::terrainShaders),
                         SO::MakeField("renderingLayerMaskNames", &R::renderingLayerMaskNames)},
                        "BasePipelineResources");
    // renderingLayerMaskNames is listed here as well as in PipelineResources, because the shared
    // base registers no fields that the two could inherit.
    SO::RegisterType<QzPipelineResources>("QzPipelineResources",
                                          {SO::MakeField("uiMaterial", &QzPipelineResources::uiMaterial),
                                           SO::MakeField("renderingLayerMaskNames", &QzPipelineResources::renderingLayerMaskNames)},
                                          "BasePipelineResources");
    using D = DynamicAtlas::DynamicAtlasSettings;
    // The fields cover the material, three counts and the atlas list; DynamicAtlasSetting, the
    // record type of an atlas, has its codec at the top.
    SO::RegisterType<D>("DynamicAtlasSettings",
                        {SO::MakeField("copyTextureMaterial", &D::copyTextureMaterial),
                         SO::MakeField("spritePackerBatchDrawCount", &D::spritePackerBatchDrawCount),
                         SO::MakeField("spritePackerPredictRectCountPerTexture", &D::spritePackerPredictRectCountPerTexture),
                         SO::MakeField("batchNotifySpritePackReceiverCount", &D::batchNotifySpritePackReceiverCount),
                         SO::MakeField("atlasSettings", &D::atlasSettings)});
    using A = VeskRenderPipelineAsset;
    // Must stay the last registration, as the guard at the start of Register looks for this name.
    // The renderFeatures field relies on the render feature codec above, which stores a feature as
    // an object reference and not as a copy of its contents.
    SO::RegisterType<A>("VeskRenderPipelineAsset",
                        {SO::MakeField("builtinResources", &A::builtinResources), SO::MakeField("userResources", &A::userResources),
                         SO::MakeField("featuresSetting", &A::featuresSetting), SO::MakeField("terrainSetting", &A::terrainSetting),
                         SO::MakeField("clusterSetting", &A::clusterSetting), SO::MakeField("cullingSetting", &A::cullingSetting),
                         SO::MakeField("modulesSetting", &A::modulesSetting), SO::MakeField("lodSetting", &A::lodSetting),
                         SO::MakeField("optimizeSetting", &A::optimizeSetting), SO::MakeField("gpuDrivenFlag", &A::gpuDrivenFlag),
                         SO::MakeField("depthmap", &A::depthmap), SO::MakeField("shadow", &A::shadow),
                         SO::MakeField("postProcessing", &A::postProcessing), SO::MakeField("quality", &A::quality),
                         SO::MakeField("analyzeSetting", &A::analyzeSetting),
                         SO::MakeField("dynamicAtlasSetting", &A::dynamicAtlasSetting),
                         SO::MakeField("renderFeatures", &A::renderFeatures)});
}

namespace {
// Bundles name these types; they are known before any bundle loads.
[[maybe_unused]] const bool registered = (PipelineDataTypes::Register(), true);
} // namespace

} // namespace Vesk::Rendering::SRP
