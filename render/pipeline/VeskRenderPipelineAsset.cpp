/*
 * Creates the render pipeline from its asset and hands the asset's settings to the pipeline
 * context. ApplyTo fills the context, brings the registered render features in line with the
 * asset's list, then updates the shadow settings, feature settings and MSAA samples. Built-in
 * resources and feature settings come from the asset itself or, when unset there, from
 * process-wide fallbacks. The default materials and shaders ask the user resources first and the
 * built-in ones second.
 */
#include "render/pipeline/VeskRenderPipelineAsset.h"

#include <algorithm>

#include "render/pipeline/Features.h"
#include "render/pipeline/IScriptableRender.h"
#include "render/pipeline/MsaaControl.h"
#include "render/pipeline/VeskRenderPipeline.h"

namespace Vesk::Rendering::SRP {

std::unique_ptr<Zemble::RenderPipeline> VeskRenderPipelineAsset::CreatePipeline() {
    return std::make_unique<VeskRenderPipeline>(this);
}

namespace {
// The user resources' answer when it has one, else the built-in resources'.
template <class R>
R* Pick(const BasePipelineResources* user, const BasePipelineResources* builtin, R* (BasePipelineResources::*get)() const) {
    if (user) {
        // A user resources object may answer null for a single item, and just that item then falls
        // through to the built-in resources.
        if (R* answer = (user->*get)()) return answer;
    }
    return builtin ? (builtin->*get)() : nullptr;
}

// One slot for the whole process, made on first use, so every asset without built-in resources of
// its own sees the same fallback.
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

// The asset's own setting wins. The answer is null when neither it nor the fallback is set, so
// callers must check it, as ApplyTo does.
FeaturesSettings* VeskRenderPipelineAsset::effectiveFeaturesSetting() const {
    return featuresSetting ? featuresSetting.get() : FallbackFeaturesSetting().get();
}

void VeskRenderPipelineAsset::SetFallbackBuiltinResources(PipelineResources* resources) {
    FallbackBuiltinResources() = Zemble::Ref<PipelineResources>(resources);
}

PipelineResources* VeskRenderPipelineAsset::effectiveBuiltinResources() const {
    return builtinResources ? builtinResources.get() : FallbackBuiltinResources().get();
}

// This getter and the six below differ only in the member function they pass to Pick; each can
// answer null when neither side has the item.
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

std::vector<std::string> VeskRenderPipelineAsset::renderingLayerMaskNames() const {
    // The built-in names are filled in first and the user's second, into the same storage, so
    // where both write one slot the user's name stands. The caller gets a copy.
    if (PipelineResources* builtin = effectiveBuiltinResources()) builtin->FillLayerMaskNames(layerMaskNames);
    if (userResources) userResources->FillLayerMaskNames(layerMaskNames);
    return std::vector<std::string>(layerMaskNames.begin(), layerMaskNames.end());
}

// The context receives plain pointers into this asset, such as &quality and &renderFeatures, not
// copies. It must not be used after the asset is gone, and later edits to those members show
// through it.
void VeskRenderPipelineAsset::ApplyTo(PipelineContext& context) {
    context.builtinResources = effectiveBuiltinResources();
    context.quality = &quality;
    context.optimizeSetting = optimizeSetting.get();
    context.postProcessing = &postProcessing;
    context.featuresSetting = effectiveFeaturesSetting();
    context.terrainSetting = terrainSetting.get();
    context.clusterSetting = clusterSetting.get();
    context.cullingSetting = cullingSetting.get();
    context.modulesSetting = modulesSetting.get();
    context.lodSetting = lodSetting.get();
    context.depthMapOption = depthmap;
    context.shadow = &shadow;
    context.analyzeSetting = &analyzeSetting;
    context.renderFeatures = &renderFeatures;
    context.gpuDrivenFlag = gpuDrivenFlag;
    // Must run before isDirty is cleared, because it reads the flag to decide whether to rebuild;
    // cleared first, a changed feature list would go unnoticed.
    SyncRenderFeatures();
    isDirty = false;
    // Takes the context itself, so it comes after the fields above are filled.
    shadow.Update(context);
    if (context.featuresSetting) context.featuresSetting->RegisterFeatureSettings();
    MsaaControl::SetQualitySamples(int32_t(quality.mainCameraMsaa), int32_t(quality.uiCameraMsaa));
}

void VeskRenderPipelineAsset::SyncRenderFeatures() {
    // One dirty feature among those registered last time is enough to rebuild the whole list.
    for (IScriptableRender* feature : lastRenderFeautes) {
        if (feature && feature->IsDirty()) isDirty = true;
    }
    if (!isDirty) return;
    // Unregisters from the remembered list, since renderFeatures may have changed meanwhile. With
    // A and B remembered and B and C now listed, A and B are removed, then B and C are set up and
    // registered in list order.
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

// Both lists hold raw pointers, and SyncRenderFeatures calls IsDirty through the remembered one on
// every run. A feature about to be destroyed must therefore leave both lists first.
void VeskRenderPipelineAsset::ForgetRenderFeature(IScriptableRender* feature) {
    if (!feature) return;
    std::erase(renderFeatures, feature);
    if (std::find(lastRenderFeautes.begin(), lastRenderFeautes.end(), feature) != lastRenderFeautes.end()) {
        Features::Instance().RemoveFeature(feature);
        std::erase(lastRenderFeautes, feature);
    }
}

} // namespace Vesk::Rendering::SRP
