/*
 * Tells the serializer how to read, write and clone the pipeline's settings, and registers the
 * asset types by name. The FieldCodec specialisations handle atlas records, feature settings held
 * by shared pointer and references to render features, while the ZEMBLE_RECORD lines list the
 * members of plain nested structs. Register then ties type and field names to member pointers,
 * with a base type registered before the types that name it. A constant at the end of the source
 * calls Register during static initialisation.
 */
#include "render/pipeline/driver/PipelineDataTypes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/ScriptableObject.h"
#include "render/pipeline/settings/DynamicAtlasSettings.h"
#include "render/pipeline/settings/FeaturesQuality.h"
#include "render/pipeline/frame/IScriptableRender.h"
#include "render/pipeline/settings/QzFeaturesSettings.h"
#include "render/pipeline/frame/QzPipelineResources.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

// An atlas record: an object of its named members (enumerations as numbers); a missing member
// keeps its default.
template <>
struct Zemble::FieldCodec<Vesk::Rendering::SRP::DynamicAtlas::DynamicAtlasSetting> {
    using Setting = Vesk::Rendering::SRP::DynamicAtlas::DynamicAtlasSetting;
    // The one list of keys and members, visited by both Write and Read, so the two cannot drift
    // apart. A new member added here is written and read at once.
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
        // Members takes a mutable reference because Read fills the members through it, so the
        // const value is copied before it is visited.
        Setting copy = value;
        Members([&](const char* name, auto& member) { out[name] = FieldCodec<std::decay_t<decltype(member)>>::Write(member, c); }, copy);
        return out;
    }
    // Starts from a fresh Setting, not from the current value: reading an object with only "width"
    // over a record sets every other member back to its default. The result is assigned at the
    // end, so a member that throws leaves value untouched.
    static void Read(const nlohmann::json& json, Setting& value, const SerializeContext& c) {
        Setting out;
        Members(
            [&](const char* name, auto& member) {
                // contains is false for JSON that is not an object, so such input yields a record
                // of defaults instead of an error.
                if (json.contains(name)) FieldCodec<std::decay_t<decltype(member)>>::Read(json[name], member, c);
            },
            out);
        value = std::move(out);
    }
    // Plain assignment is enough here; the clone context is not consulted, so nothing in a record
    // is remapped.
    static void Copy(const Setting& from, Setting& to, const CloneContext&) { to = from; }
};

// A feature setting: an object of its members (the switch, the name it goes by and, for some,
// texture sizes as percentages); a missing member keeps its value, an unknown one is refused.
// Read into the object the field already holds, so the settings asset's registrations keep
// pointing at what was read.
namespace Vesk::Rendering::SRP::detail {
// Visits the members a setting type really has. The two common ones are required of S; each size
// is tested at compile time, and the branch for a missing one is discarded, so a type without
// grabSize still compiles. Write, the check for unknown names and Read all go through this list,
// so a new optional member needs a line only here.
template <class S, class F>
void FeatureSettingMembers(S& s, F&& f) {
    f("enable", s.enable);
    f("featureName", s.featureName);
    if constexpr (requires { s.rtSize; }) f("rtSize", s.rtSize);
    if constexpr (requires { s.reflectionSize; }) f("reflectionSize", s.reflectionSize);
    if constexpr (requires { s.grabSize; }) f("grabSize", s.grabSize);
}
// A size is one of the ten steps, by number (50) or by name ("Percent50", "Full").
inline RtDimensionSize ReadRtDimensionSize(const nlohmann::json& json) {
    if (json.is_string()) {
        const std::string name = json.get<std::string>();
        // Full is the name for the whole size. The loop below stops at 90, so "Percent100" is
        // refused although the number 100 is accepted. Names must match exactly, including case.
        if (name == "Full") return RtDimensionSize::Full;
        for (int percent = 10; percent <= 90; percent += 10)
            if (name == "Percent" + std::to_string(percent)) return RtDimensionSize(percent);
    } else if (json.is_number_integer()) {
        // 50 passes, 55 fails the remainder test and 110 the range test. 50.0 is a floating-point
        // value in JSON and never gets here. The range is tested at 64 bits, before the narrowing
        // cast, so 4294967346 is refused and does not wrap round to 50.
        const int64_t percent = json.get<int64_t>();
        if (percent >= 10 && percent <= 100 && percent % 10 == 0) return RtDimensionSize(int32_t(percent));
    }
    throw Zemble::FieldReadError("", "must be a size of 10 to 100 percent in steps of 10 (a number or Full, Percent90 .. Percent10), not " +
                                         json.dump());
}
} // namespace Vesk::Rendering::SRP::detail

// Chosen for a shared pointer to BaseFeatureSetting or to any type derived from it; the base test
// keeps other shared pointers out of this codec.
template <class S>
struct Zemble::FieldCodec<std::shared_ptr<S>, std::enable_if_t<std::is_base_of_v<Vesk::Rendering::SRP::BaseFeatureSetting, S>>> {
    static nlohmann::json Write(const std::shared_ptr<S>& value, const SerializeContext& c) {
        nlohmann::json out = nlohmann::json::object();
        // A null setting is written as a default-constructed one, so the output is always a full
        // object and reading it back gives an object, not null. The copy is also what allows the
        // visitor its mutable reference.
        S copy = value ? *value : S();
        Vesk::Rendering::SRP::detail::FeatureSettingMembers(
            copy, [&](const char* name, auto& member) { out[name] = FieldCodec<std::decay_t<decltype(member)>>::Write(member, c); });
        return out;
    }
    // Works on a copy and stores it only after everything has been read, so a wrong type, an
    // unknown member or a bad value leaves the field as it was. With {"enable": false},
    // featureName and the sizes keep their current values. This differs from atlas records, where
    // absent members fall back to defaults.
    static void Read(const nlohmann::json& json, std::shared_ptr<S>& value, const SerializeContext& c) {
        if (!json.is_object()) throw FieldReadError("", std::string("must be an object, not ") + json.type_name());
        S out = value ? *value : S();
        // The accepted names come from the same visitor that does the reading, so they depend on
        // S: "grabSize" is refused for a setting that lacks that member. The check runs over the
        // whole object before any member is read.
        std::vector<std::string> known;
        Vesk::Rendering::SRP::detail::FeatureSettingMembers(out, [&](const char* name, auto&) { known.emplace_back(name); });
        for (const auto& item : json.items())
            if (std::find(known.begin(), known.end(), item.key()) == known.end())
                throw FieldReadError("", "has no member \"" + item.key() + "\"");
        Vesk::Rendering::SRP::detail::FeatureSettingMembers(out, [&](const char* name, auto& member) {
            auto it = json.find(name);
            // Leaves the lambda for this member only; the visitor goes on to the next one.
            if (it == json.end()) return;
            using V = std::decay_t<decltype(member)>;
            // Passes a path part such as ".rtSize" along with the read, to place an error at the
            // member it came from. Sizes take their own reader, which accepts names as well as
            // numbers and refuses sizes between the steps; other members use the codec of their
            // type.
            Zemble::detail::ReadInside([name] { return std::string(".") + name; }, [&] {
                if constexpr (std::is_same_v<V, Vesk::Rendering::SRP::RtDimensionSize>)
                    member = Vesk::Rendering::SRP::detail::ReadRtDimensionSize(*it);
                else
                    FieldCodec<V>::Read(*it, member, c);
            });
        });
        // Creates an object only for a null field. Otherwise the assignment below writes through
        // the existing pointer, and other holders of that pointer see the new values.
        if (!value) value = std::make_shared<S>();
        *value = std::move(out);
    }
    // Makes a separate object, so a clone does not share its settings with the source and later
    // changes to one do not show in the other. Null stays null here, unlike in Write and Read.
    static void Copy(const std::shared_ptr<S>& from, std::shared_ptr<S>& to, const CloneContext&) {
        to = from ? std::make_shared<S>(*from) : nullptr;
    }
};

// A pipeline asset's render feature: a reference to an asset-defined feature (a data asset
// that is a render feature).
template <>
struct Zemble::FieldCodec<Vesk::Rendering::SRP::IScriptableRender*> {
    using Feature = Vesk::Rendering::SRP::IScriptableRender;
    // The cast goes from the feature interface to the Object side of the same instance. It gives
    // null for a null field and also for a feature that is not an Object, so both are written as a
    // null reference.
    static nlohmann::json Write(Feature* value, const SerializeContext& c) { return c.WriteObject(dynamic_cast<Object*>(value)); }
    // A reference that resolves to no object is stored as null without an error. One that resolves
    // to an object of another kind is refused with its type and name, and value is assigned only
    // after that check.
    static void Read(const nlohmann::json& json, Feature*& value, const SerializeContext& c) {
        Object* object = c.ReadObject(json);
        Feature* feature = dynamic_cast<Feature*>(object);
        if (object && !feature)
            throw FieldReadError("", "refers to a " + object->TypeName() + " '" + object->name() + "', not a render feature");
        value = feature;
    }
    // The reference is cast to Object for Remap and the answer is cast back. If Remap returns null
    // or something that is not a render feature, the copy holds null.
    static void Copy(Feature* from, Feature*& to, const CloneContext& c) {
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
    // The type looked up is the one registered last, so finding it means the ones before it are in
    // as well. A type added after it would break that reasoning; add new ones above.
    if (SO::FindType("VeskRenderPipelineAsset")) return;
    // Each string is the name under which a field appears in the data, paired with the member it
    // fills. The spelling is therefore part of the format: changing a string such as
    // "sortSettting" means existing data no longer matches the field, while renaming only the C++
    // member does no harm.
    SO::RegisterType<PipelineOptimizeSetting>(
        "PipelineOptimizeSetting",
        {SO::MakeField("desc", &PipelineOptimizeSetting::desc), SO::MakeField("useEarlyZ", &PipelineOptimizeSetting::useEarlyZ),
         SO::MakeField("useRenderBuffAction", &PipelineOptimizeSetting::useRenderBuffAction),
         SO::MakeField("sortSettting", &PipelineOptimizeSetting::sortSettting),
         SO::MakeField("drawSetting", &PipelineOptimizeSetting::drawSetting)});
    SO::RegisterType<LodSetting>("LodSetting", {SO::MakeField("loadSetting", &LodSetting::loadSetting),
                                                SO::MakeField("cpuCullingSetting", &LodSetting::cpuCullingSetting),
                                                SO::MakeField("gpuCullingSetting", &LodSetting::gpuCullingSetting),
                                                SO::MakeField("analyze", &LodSetting::analyze),
                                                SO::MakeField("useGPUDriven", &LodSetting::useGPUDriven),
                                                SO::MakeField("isDirty", &LodSetting::isDirty)});
    // The adaptivePerformance field carries the dynamicResoluction settings that
    // DynamicResoluctionAdaptive reads on each update.
    SO::RegisterType<Modules::ModulesSetting>(
        "ModulesSetting",
        {SO::MakeField("desc", &Modules::ModulesSetting::desc),
         SO::MakeField("assetMaskNames", &Modules::ModulesSetting::assetMaskNames),
         SO::MakeField("boundsCPUCulling", &Modules::ModulesSetting::boundsCPUCulling),
         SO::MakeField("effect", &Modules::ModulesSetting::effect), SO::MakeField("actor", &Modules::ModulesSetting::actor),
         SO::MakeField("sceneObjBoundsCullingSetting", &Modules::ModulesSetting::sceneObjBoundsCullingSetting),
         SO::MakeField("adaptivePerformance", &Modules::ModulesSetting::adaptivePerformance)});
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
    // Registered ahead of QzFeaturesSettings, which names this type as its base. The shared
    // qualityLevel field is listed only here.
    SO::RegisterType<FeaturesSettings>("FeaturesSettings", {SO::MakeField("qualityLevel", &FeaturesSettings::qualityLevel)});
    using Q = QzFeaturesSettings;
    // The last argument names the base type, and the list holds just the fields this type adds.
    // Fields that are shared pointers to feature settings go through the codec above, which fills
    // an existing object in place.
    SO::RegisterType<Q>("QzFeaturesSettings",
                        {SO::MakeField("hightFog", &Q::hightFog),
                         SO::MakeField("sceneShadowProjector", &Q::sceneShadowProjector), SO::MakeField("lensFare", &Q::lensFare),
                         SO::MakeField("waterReflection", &Q::waterReflection), SO::MakeField("volumeLight", &Q::volumeLight),
                         SO::MakeField("depthMap", &Q::depthMap), SO::MakeField("outline", &Q::outline),
                         SO::MakeField("projector", &Q::projector), SO::MakeField("reflection", &Q::reflection),
                         SO::MakeField("underWater", &Q::underWater), SO::MakeField("grab", &Q::grab),
                         SO::MakeField("planarShadow", &Q::planarShadow), SO::MakeField("toonMask", &Q::toonMask),
                         SO::MakeField("roleOcclusion", &Q::roleOcclusion), SO::MakeField("volumeCloud", &Q::volumeCloud),
                         SO::MakeField("snapshot", &Q::snapshot)},
                        "FeaturesSettings");
    SO::RegisterType<FeaturesQuality>("FeaturesQuality", {SO::MakeField("list", &FeaturesQuality::list)});
    // Has no fields of its own, but must be registered so that the two resource types below can
    // name it as their base.
    SO::RegisterType<BasePipelineResources>("BasePipelineResources", {});
    using R = PipelineResources;
    // The first six fields are groups whose members are listed by the ZEMBLE_RECORD lines above; a
    // new shader or material in a group is added there, not here.
    SO::RegisterType<R>("PipelineResources",
                        {SO::MakeField("builtinShaders", &R::builtinShaders), SO::MakeField("defaultMaterials", &R::defaultMaterials),
                         SO::MakeField("featureMaterials", &R::featureMaterials), SO::MakeField("postShaders", &R::postShaders),
                         SO::MakeField("postTextures", &R::postTextures), SO::MakeField("terrainShaders", &R::terrainShaders),
                         SO::MakeField("renderingLayerMaskNames", &R::renderingLayerMaskNames)},
                        "BasePipelineResources");
    // Lists renderingLayerMaskNames itself, as PipelineResources does, because the common base
    // registers no fields.
    SO::RegisterType<QzPipelineResources>("QzPipelineResources",
                                          {SO::MakeField("uiMaterial", &QzPipelineResources::uiMaterial),
                                           SO::MakeField("renderingLayerMaskNames", &QzPipelineResources::renderingLayerMaskNames)},
                                          "BasePipelineResources");
    using D = DynamicAtlas::DynamicAtlasSettings;
    SO::RegisterType<D>("DynamicAtlasSettings",
                        {SO::MakeField("copyTextureMaterial", &D::copyTextureMaterial),
                         SO::MakeField("spritePackerBatchDrawCount", &D::spritePackerBatchDrawCount),
                         SO::MakeField("spritePackerPredictRectCountPerTexture", &D::spritePackerPredictRectCountPerTexture),
                         SO::MakeField("batchNotifySpritePackReceiverCount", &D::batchNotifySpritePackReceiverCount),
                         SO::MakeField("atlasSettings", &D::atlasSettings)});
    using A = VeskRenderPipelineAsset;
    // The root asset, which gathers the resources and settings registered above. Its
    // renderFeatures entries are references handled by the IScriptableRender codec, so an entry
    // that points to another kind of object makes the read fail. It stays last because the check
    // at the top of Register relies on it.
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
