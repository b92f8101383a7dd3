#pragma once
// The pipeline asset the graphics settings point to: every setting of the pipeline in blocks,
// the scene render features and the resource assets. It makes the pipeline object and, each
// frame, copies its settings into the context and brings its features' registration up to date.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/render/RenderPipelineAsset.h"
#include "render/pipeline/settings/ClusterSetting.h"
#include "render/pipeline/settings/CullingSetting.h"
#include "render/pipeline/settings/DynamicAtlasSettings.h"
#include "render/pipeline/settings/FeaturesSettings.h"
#include "render/pipeline/settings/LodSetting.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/settings/PipelineAnalyzeSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/PipelineOptimizeSetting.h"
#include "render/pipeline/settings/PipelinePostProcessingSetting.h"
#include "render/pipeline/settings/PipelineQualitySetting.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/settings/PipelineShadowSetting.h"
#include "render/pipeline/settings/TerrainSetting.h"

namespace Vesk::Rendering::SRP {

class IScriptableRender;

class VeskRenderPipelineAsset : public Zemble::RenderPipelineAsset {
public:
    static constexpr int MAX_LAYER_MASK_NAMES_COUNT = 15;
    static inline std::array<std::string, 32> layerMaskNames{};

    Zemble::Ref<PipelineResources> builtinResources;
    Zemble::Ref<BasePipelineResources> userResources;
    Zemble::Ref<FeaturesSettings> featuresSetting;
    Zemble::Ref<TerrainSetting> terrainSetting;
    Zemble::Ref<ClusterSetting> clusterSetting;
    Zemble::Ref<CullingSetting> cullingSetting;
    Zemble::Ref<Modules::ModulesSetting> modulesSetting;
    Zemble::Ref<LodSetting> lodSetting;
    Zemble::Ref<DynamicAtlas::DynamicAtlasSettings> dynamicAtlasSetting;
    Zemble::Ref<PipelineOptimizeSetting> optimizeSetting;
    GPUDrivenFlag gpuDrivenFlag = GPUDrivenFlag::None;
    DepthMapOption depthmap = DepthMapOption::Auto;
    PipelineShadowSetting shadow;
    PipelinePostProcessingSetting postProcessing;
    PipelineQualitySetting quality;
    PipelineAnalyzeSetting analyzeSetting;
    // The asset-defined features, serialised as references to them. They live above the
    // pipeline; a feature being destroyed takes itself out of every asset's lists first.
    std::vector<IScriptableRender*> renderFeatures;
    std::vector<IScriptableRender*> lastRenderFeautes;
    bool isDirty = true;

    VeskRenderPipelineAsset();
    ~VeskRenderPipelineAsset() override;

    std::unique_ptr<Zemble::RenderPipeline> CreatePipeline() override;

    Zemble::Material* defaultMaterial() const override;
    Zemble::Shader* defaultShader() const override;
    Zemble::Material* defaultUIMaterial() const override;
    Zemble::Material* defaultParticleMaterial() const override;
    Zemble::Material* defaultHUDUIMaterial() const;
    Zemble::Material* defaultTerrainMaterial() const;
    Zemble::Shader* terrainDetailGrassShader() const;
    std::vector<std::string> renderingLayerMaskNames() const override;

    // The engine's current pipeline asset when it is one of these.
    static VeskRenderPipelineAsset* Current();

    // The editing tools changed a value.
    void OnValidate() { isDirty = true; }

    // Points the context at this asset's settings and applies their engine-wide switches.
    void ApplyTo(PipelineContext& context);
    void SyncRenderFeatures();

    // The built-in resources of an asset that names none: content cannot carry the engine's
    // built-in shaders, so an asset loaded from a bundle would otherwise draw nothing. Start-up
    // hands in the default asset's own.
    static void SetFallbackBuiltinResources(PipelineResources* resources);
    // The asset's own built-in resources with every resource they leave empty taken from the
    // fallback; the fallback itself when the asset names none (none until start-up sets it).
    PipelineResources* effectiveBuiltinResources() const;
    // The feature settings of an asset that names none (or whose settings failed to load):
    // start-up hands in the default asset's, every feature known and switched off, so such an
    // asset runs no named feature and reports no name as unregistered every frame.
    static void SetFallbackFeaturesSetting(FeaturesSettings* settings);
    // The asset's own feature settings, else the fallback (none until start-up sets it).
    FeaturesSettings* effectiveFeaturesSetting() const;

    // A feature is going away: it leaves both lists and is no longer registered.
    void ForgetRenderFeature(IScriptableRender* feature);
    // The same for every pipeline asset there is, active or not.
    static void ForgetRenderFeatureEverywhere(IScriptableRender* feature);
    // The asset's pipeline goes (another asset became active, or the engine stops): its
    // features leave Features, and register again once the asset is used again.
    void UnregisterRenderFeatures();

protected:
    void OnDestroyObject() override;

private:
    // Built on demand: the asset's own resources filled up from the fallback.
    mutable Zemble::Ref<PipelineResources> mergedResources_;
    // The frame and the two sides it was last filled for.
    mutable int mergedFrame_ = -1;
    mutable int mergedOwn_ = 0;
    mutable int mergedFallback_ = 0;
};

} // namespace Vesk::Rendering::SRP
