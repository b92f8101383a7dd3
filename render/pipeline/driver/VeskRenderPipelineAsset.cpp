/*
 * Turns one asset's settings and features into what a frame uses. ApplyTo is the per-frame path:
 * it points the context at the settings, registers the features again if something changed, then
 * applies the engine-wide switches. The default materials and shaders are looked up in the user
 * resources first, then in the effective built-in ones, which are a merge of the asset's own and a
 * process-wide fallback. Every live asset sits in one shared list, so a feature that goes can be
 * taken out of all of them.
 */
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

#include <algorithm>

#include "platform/engine/core/Time.h"
#include "platform/engine/render/GraphicsSettings.h"

#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/IScriptableRender.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/driver/VeskRenderPipeline.h"

namespace Vesk::Rendering::SRP {

namespace {
// Every pipeline asset alive, so a feature that goes leaves the lists of all of them. Each
// asset enters in its constructor and leaves in its destructor, so no entry outlives its
// asset. Kept for the process: an asset may go after static destruction began.
std::vector<VeskRenderPipelineAsset*>& LiveAssets() {
    static auto* assets = new std::vector<VeskRenderPipelineAsset*>();
    return *assets;
}
} // namespace

VeskRenderPipelineAsset::VeskRenderPipelineAsset() { LiveAssets().push_back(this); }

VeskRenderPipelineAsset::~VeskRenderPipelineAsset() { std::erase(LiveAssets(), this); }

void VeskRenderPipelineAsset::OnDestroyObject() {
    // Features that outlive the asset do not go on running for it.
    UnregisterRenderFeatures();
    // The merged object was created by this asset and is separate from both sources, so it is
    // destroyed here; the sources are left alone.
    if (mergedResources_) Zemble::Object::Destroy(mergedResources_.get());
    Zemble::RenderPipelineAsset::OnDestroyObject();
}

// Null when no pipeline asset is set or the current one is of another type.
VeskRenderPipelineAsset* VeskRenderPipelineAsset::Current() {
    return dynamic_cast<VeskRenderPipelineAsset*>(Zemble::GraphicsSettings::currentRenderPipeline());
}

std::unique_ptr<Zemble::RenderPipeline> VeskRenderPipelineAsset::CreatePipeline() {
    return std::make_unique<VeskRenderPipeline>(this);
}

namespace {
// The user resources' answer when it has one, else the built-in resources'.
template <class R>
R* Pick(const BasePipelineResources* user, const BasePipelineResources* builtin, R* (BasePipelineResources::*get)() const) {
    // The choice is made per getter: user resources that answer null for one material still supply
    // the others. With neither side answering, the result is null.
    if (user) {
        if (R* answer = (user->*get)()) return answer;
    }
    return builtin ? (builtin->*get)() : nullptr;
}

// Held through a Ref, so a fallback that has been destroyed reads as null instead of dangling.
Zemble::Ref<PipelineResources>& FallbackBuiltinResources() {
    static Zemble::Ref<PipelineResources> resources;
    return resources;
}
Zemble::Ref<FeaturesSettings>& FallbackFeaturesSetting() {
    static Zemble::Ref<FeaturesSettings> settings;
    return settings;
}
} // namespace

void VeskRenderPipelineAsset::SetFallbackFeaturesSetting(FeaturesSettings* settings) {
    FallbackFeaturesSetting() = Zemble::Ref<FeaturesSettings>(settings);
}

// All or nothing, unlike the built-in resources: the fallback's settings are not mixed into the
// asset's own.
FeaturesSettings* VeskRenderPipelineAsset::effectiveFeaturesSetting() const {
    return featuresSetting ? featuresSetting.get() : FallbackFeaturesSetting().get();
}

void VeskRenderPipelineAsset::SetFallbackBuiltinResources(PipelineResources* resources) {
    FallbackBuiltinResources() = Zemble::Ref<PipelineResources>(resources);
}

namespace {
// Chooses member by member: with own {A, null} and fallback {X, Y}, the group becomes {A, Y}. It
// reads from own, not from the earlier result, so a refill drops whatever either side no longer
// has.
template <class G, class... M>
void FillGroup(G& into, const G& own, const G& fallback, M G::*... members) {
    ((into.*members = own.*members ? own.*members : fallback.*members), ...);
}
} // namespace

PipelineResources* VeskRenderPipelineAsset::effectiveBuiltinResources() const {
    PipelineResources* fallback = FallbackBuiltinResources().get();
    PipelineResources* own = builtinResources.get();
    // No merge is needed with only one side present, or with both the same object; with neither,
    // this returns null.
    if (!own || !fallback || own == fallback) return own ? own : fallback;
    // Content cannot carry the engine's built-in shaders: what a bundle's resources leave
    // empty is the program's own. Filled again each frame (and when either side is another),
    // so a resource of the asset that goes (its bundle unloaded) is replaced by the program's.
    const int frame = Zemble::Time::frameCount();
    // Several getters ask for this in one frame, so the merge is done once: a second call in frame
    // 7 returns at once, the first in frame 8 fills again. A change of either source's instance ID
    // also forces a refill within the frame.
    if (mergedResources_ && mergedFrame_ == frame && mergedOwn_ == own->GetInstanceID() && mergedFallback_ == fallback->GetInstanceID())
        return mergedResources_.get();
    // Created once and then refilled in place, so the pointer handed out stays the same from frame
    // to frame.
    if (!mergedResources_) {
        mergedResources_ = Zemble::Ref<PipelineResources>(Zemble::Object::Create<PipelineResources>());
        mergedResources_->SetName(own->name());
    }
    mergedFrame_ = frame;
    mergedOwn_ = own->GetInstanceID();
    mergedFallback_ = fallback->GetInstanceID();
    PipelineResources& m = *mergedResources_;
    using B = PipelineResources::BuiltinShaders;
    // Members are listed by hand: a new member of one of these groups reaches the merged object
    // only when it is named in a call here.
    FillGroup(m.builtinShaders, own->builtinShaders, fallback->builtinShaders, &B::pbrLit, &B::phongLit, &B::blit, &B::blendBlit,
              &B::finalBlit, &B::copyDepth);
    FillGroup(m.builtinShaders, own->builtinShaders, fallback->builtinShaders, &B::copyDepthCS);
    using D = PipelineResources::DefaultMaterials;
    FillGroup(m.defaultMaterials, own->defaultMaterials, fallback->defaultMaterials, &D::pbrLit, &D::phongLit, &D::particle,
              &D::terrainPbrLit, &D::uiDefault, &D::uiHUDDefault);
    using F = PipelineResources::FeatureMaterials;
    FillGroup(m.featureMaterials, own->featureMaterials, fallback->featureMaterials, &F::blur, &F::lensFlare, &F::hightFog, &F::ssao);
    using P = PipelineResources::PostShaders;
    FillGroup(m.postShaders, own->postShaders, fallback->postShaders, &P::bloom, &P::depthOfField, &P::colorLut, &P::antiAliasing,
              &P::uber, &P::ambientOcclusion);
    using T = PipelineResources::PostTextures;
    FillGroup(m.postTextures, own->postTextures, fallback->postTextures, &T::smaaAreaTex, &T::smaaSearchTex);
    using S = PipelineResources::TerrainShaders;
    FillGroup(m.terrainShaders, own->terrainShaders, fallback->terrainShaders, &S::grass);
    // Layer names come from the asset's own resources alone, with no fallback.
    m.renderingLayerMaskNames = own->renderingLayerMaskNames;
    return &m;
}

Zemble::Material* VeskRenderPipelineAsset::defaultMaterial() const {
    return Pick(userResources.get(), effectiveBuiltinResources(), &BasePipelineResources::defaultMaterial);
}
Zemble::Shader* VeskRenderPipelineAsset::defaultShader() const {
    return Pick(userResources.get(), effectiveBuiltinResources(), &BasePipelineResources::defaultShader);
}
Zemble::Material* VeskRenderPipelineAsset::defaultUIMaterial() const {
    return Pick(userResources.get(), effectiveBuiltinResources(), &BasePipelineResources::defaultUIMaterial);
}
Zemble::Material* VeskRenderPipelineAsset::defaultParticleMaterial() const {
    return Pick(userResources.get(), effectiveBuiltinResources(), &BasePipelineResources::defaultParticleMaterial);
}
Zemble::Material* VeskRenderPipelineAsset::defaultHUDUIMaterial() const {
    return Pick(userResources.get(), effectiveBuiltinResources(), &BasePipelineResources::defaultHUDUIMaterial);
}
Zemble::Material* VeskRenderPipelineAsset::defaultTerrainMaterial() const {
    return Pick(userResources.get(), effectiveBuiltinResources(), &BasePipelineResources::defaultTerrainMaterial);
}
Zemble::Shader* VeskRenderPipelineAsset::terrainDetailGrassShader() const {
    return Pick(userResources.get(), effectiveBuiltinResources(), &BasePipelineResources::terrainDetailGrassShader);
}

// The user resources write after the built-in ones, so their names win where both fill a slot. The
// array is static, shared by all assets and not cleared here: a slot nobody writes keeps its
// earlier value. All 32 entries are returned, empty ones included.
std::vector<std::string> VeskRenderPipelineAsset::renderingLayerMaskNames() const {
    if (PipelineResources* builtin = effectiveBuiltinResources()) builtin->FillLayerMaskNames(layerMaskNames);
    if (userResources) userResources->FillLayerMaskNames(layerMaskNames);
    return std::vector<std::string>(layerMaskNames.begin(), layerMaskNames.end());
}

void VeskRenderPipelineAsset::ApplyTo(PipelineContext& context) {
    context.builtinResources = effectiveBuiltinResources();
    // Blocks stored inside the asset go in with their owner, so the context reads them as null
    // once the asset is destroyed.
    context.quality = {this, &quality};
    context.optimizeSetting = optimizeSetting.get();
    context.postProcessing = {this, &postProcessing};
    context.featuresSetting = effectiveFeaturesSetting();
    context.terrainSetting = terrainSetting.get();
    context.clusterSetting = clusterSetting.get();
    context.cullingSetting = cullingSetting.get();
    context.modulesSetting = modulesSetting.get();
    context.lodSetting = lodSetting.get();
    context.depthMapOption = depthmap;
    context.shadow = {this, &shadow};
    context.analyzeSetting = {this, &analyzeSetting};
    context.gpuDrivenFlag = gpuDrivenFlag;
    // The flag is cleared only after the sync, which reads it to decide whether to register again.
    SyncRenderFeatures();
    isDirty = false;
    // Runs once the context's setting pointers are filled, since it is handed that context.
    shadow.Update(context);
    if (context.featuresSetting.get()) context.featuresSetting->RegisterFeatureSettings();
    MsaaControl::SetQualitySamples(int32_t(quality.mainCameraMsaa), int32_t(quality.uiCameraMsaa));
    context.ApplySettings();
}

void VeskRenderPipelineAsset::SyncRenderFeatures() {
    // One dirty feature marks the whole asset dirty, so all its features are registered again, not
    // just that one.
    for (IScriptableRender* feature : lastRenderFeautes) {
        if (feature && feature->IsDirty()) isDirty = true;
    }
    if (!isDirty) return;
    // Removal goes by the list of what was registered last time, so a feature since dropped from
    // renderFeatures is unregistered too.
    for (IScriptableRender* feature : lastRenderFeautes) {
        if (feature) Features::Instance().RemoveFeature(feature);
    }
    lastRenderFeautes.clear();
    // By index: a feature's set-up may not change the list, but a copy would cost every frame.
    for (size_t i = 0; i < renderFeatures.size(); ++i) {
        IScriptableRender* feature = renderFeatures[i];
        if (!feature) continue;
        feature->Setup();
        feature->RegisterFeature();
        lastRenderFeautes.push_back(feature);
    }
}

void VeskRenderPipelineAsset::ForgetRenderFeatureEverywhere(IScriptableRender* feature) {
    for (VeskRenderPipelineAsset* asset : LiveAssets()) asset->ForgetRenderFeature(feature);
}

// Setting isDirty makes the next sync register everything again; without it, the emptied list
// would stay empty until something else changed.
void VeskRenderPipelineAsset::UnregisterRenderFeatures() {
    for (IScriptableRender* feature : lastRenderFeautes) {
        if (feature) Features::Instance().RemoveFeature(feature);
    }
    lastRenderFeautes.clear();
    isDirty = true;
}

// Erases every occurrence in both lists, and calls Features only if this asset had registered the
// feature. The other features stay registered, so the asset need not become dirty.
void VeskRenderPipelineAsset::ForgetRenderFeature(IScriptableRender* feature) {
    if (!feature) return;
    std::erase(renderFeatures, feature);
    if (std::find(lastRenderFeautes.begin(), lastRenderFeautes.end(), feature) != lastRenderFeautes.end()) {
        Features::Instance().RemoveFeature(feature);
        std::erase(lastRenderFeautes, feature);
    }
}

} // namespace Vesk::Rendering::SRP
