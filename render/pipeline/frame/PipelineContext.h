#pragma once
// The one object every step, executer and feature receives: the pipeline settings (the asset
// applies them to it each frame), the frame values and the values of the camera being drawn.
// It also keeps one material per shader for the pipeline's life.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/CullingResults.h"
#include "platform/engine/render/VisibleLight.h"
#include "render/pipeline/frame/AssetPart.h"
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/settings/CameraTag.h"
#include "render/pipeline/settings/LodSetting.h"
#include "render/pipeline/settings/PipelineAnalyzeSetting.h"
#include "render/pipeline/settings/PipelineOptimizeSetting.h"
#include "render/pipeline/settings/PipelinePostProcessingSetting.h"
#include "render/pipeline/settings/PipelineQualitySetting.h"
#include "render/pipeline/settings/PipelineShadowSetting.h"

namespace Zemble {
class Camera;
class Material;
class RenderContext;
class RenderTexture;
class Shader;
}

namespace Vesk::Rendering::SRP {

namespace Modules {
class ModulesSetting;
}
class ClusterSetting;
class CullingSetting;
class FeaturesSettings;
class PipelineResources;
class TerrainSetting;
class VeskRenderPipelineAsset;

// Which per-camera values are computed already (there is no bit 1).
enum class CameraCalcedFlag : int32_t {
    None = 0,
    FrustumPlanes = 2,
    FrustumCorners = 4,
    FrustumBounds = 8,
    GPUVpMatrix = 16,
    CPUVpMatrix = 32
};
constexpr CameraCalcedFlag operator|(CameraCalcedFlag a, CameraCalcedFlag b) { return CameraCalcedFlag(int32_t(a) | int32_t(b)); }
constexpr bool HasFlag(CameraCalcedFlag set, CameraCalcedFlag bit) { return (int32_t(set) & int32_t(bit)) != 0; }

enum class DepthMapOption : int32_t { Auto = 0, PerDraw = 1, DelayBlit = 2 };

enum class GPUDrivenFlag : int32_t { None = 0, GenDepthMap = 1, Revrse = 2 };
constexpr GPUDrivenFlag operator|(GPUDrivenFlag a, GPUDrivenFlag b) { return GPUDrivenFlag(int32_t(a) | int32_t(b)); }

class PipelineContext {
public:
    explicit PipelineContext(Zemble::Ref<VeskRenderPipelineAsset> pipelineAsset);
    ~PipelineContext();
    PipelineContext(const PipelineContext&) = delete;
    PipelineContext& operator=(const PipelineContext&) = delete;

    // Settings, refreshed by the asset's ApplyTo at the start of every frame. They belong to the
    // asset and are reached through it: each reads as null once the asset (or the settings
    // asset) is destroyed, as when a restart unloads the bundle it came from.
    Zemble::Ref<VeskRenderPipelineAsset> asset;
    Zemble::Ref<PipelineResources> builtinResources;
    Zemble::Ref<FeaturesSettings> featuresSetting;
    Zemble::Ref<TerrainSetting> terrainSetting;
    Zemble::Ref<ClusterSetting> clusterSetting;
    Zemble::Ref<CullingSetting> cullingSetting;
    Zemble::Ref<Modules::ModulesSetting> modulesSetting;
    Zemble::Ref<LodSetting> lodSetting;
    AssetPart<PipelineQualitySetting> quality;
    Zemble::Ref<PipelineOptimizeSetting> optimizeSetting;
    AssetPart<PipelinePostProcessingSetting> postProcessing;
    AssetPart<PipelineShadowSetting> shadow;
    AssetPart<PipelineAnalyzeSetting> analyzeSetting;
    DepthMapOption depthMapOption = DepthMapOption::Auto;
    GPUDrivenFlag gpuDrivenFlag = GPUDrivenFlag::None;

    // The scripts' quality overrides as the driver settles them at the start of every frame:
    // whether real-time shadows are drawn, and the rendering layers of the shadow casters now.
    bool supportShadow = false;
    int32_t shadowRenderingLayerMask = 0;

    // Frame values.
    Zemble::RenderContext* renderContext = nullptr;
    Zemble::Ref<Zemble::Camera> camera;
    int32_t cameraIndex = -1;
    CameraTag cameraTag = CameraTag::Untagged;
    bool isMainCamera = false;
    bool isSceneCamera = false;
    bool isUICamera = false;
    bool isCGCamera = false;

    // Step values: kept from the previous camera until a step overwrites them.
    std::vector<Zemble::VisibleLight> visibleLights;
    int32_t mainLightIndex = -1;
    int32_t additionalLightCount = 0;
    Zemble::CullingResults cullingResults;
    CameraCalcedFlag calculatedFlags = CameraCalcedFlag::None;
    AttributeFlag remainingAttributeFlags = AttributeFlag::None;
    AttributeFlag laterAttributeFlags = AttributeFlag::None;
    AttributeFlag attributeFlags = AttributeFlag::None;
    Zemble::Ref<Zemble::RenderTexture> hiZTexture;
    Zemble::Matrix4x4 hiZViewProjection = Zemble::Matrix4x4::identity;

    // 1 while the driver runs a frame, 2 and more for a camera rendered by hand inside it:
    // registrations made during a frame join only when the outermost frame ends.
    int32_t frameDepth = 0;

    // Sets the four camera bools from the tag.
    void SetCamera(Zemble::Camera* frameCamera, CameraTag tag);
    void SetCamera(const Zemble::Ref<Zemble::Camera>& frameCamera, CameraTag tag);

    // The engine-wide switches of the settings the context refers to now: the shaders' maximum
    // LOD, the render-buffer actions and the profiling level.
    void ApplySettings();
    void ResetCameraIndex() { cameraIndex = -1; }
    void ResetCamera();
    Zemble::Material* GetOrCreateMaterial(Zemble::Shader* shader);
    void DestroyMaterials();
    size_t materialCount() const { return materials_.size(); }

private:
    // By the shader's identity, not its address: a freed shader's address may come back.
    std::map<Zemble::Ref<Zemble::Shader>, Zemble::Ref<Zemble::Material>> materials_;
};

} // namespace Vesk::Rendering::SRP
