#pragma once
// Run-time overrides, set by the scripts, of a few values that otherwise come from the
// pipeline asset. Each has a not-set value (-1, or any negative where said); readers get the
// override when set and the asset's value otherwise.
#include <functional>
#include <optional>
#include <vector>

#include "render/pipeline/settings/ModulesSetting.h"

namespace Zemble {
class Renderer;
}

namespace Vesk::Rendering::SRP {

class PipelineContext;

class QualitySettingOverride {
public:
    static inline int32_t supportShadowOverride = -1;
    static inline int32_t dayShadowLayerMaskOverride = -1;
    static inline int32_t nightShadowLayerMaskOverride = -1;
    static inline std::optional<std::vector<Modules::CullingItem>> effectCullingOverrides;
    static inline int32_t effectsQualityLevelOverride = -1;
    static inline std::optional<std::vector<Modules::ActorCullingItem>> actorCullingOverrides;
    static inline float sceneLODMinDistanceOverride = -1.0f;
    static inline float sceneLODMaxDistanceOverride = -1.0f;

    // Whether it is night, as the environment's day-night state says through the module table;
    // without it, it is day.
    static bool IsNight();

    static void SetOverrideSupportShadow(int32_t value) { supportShadowOverride = value; }
    static bool IsSupportShadow();
    static void SetOverrideDayShadowRenderingLayerMask(int32_t mask) { dayShadowLayerMaskOverride = mask; }
    static void SetOverrideNightShadowRenderingLayerMask(int32_t mask) { nightShadowLayerMaskOverride = mask; }
    static int32_t GetOverrideShadowRenderingLayerMask(const PipelineContext& context);
    // Whether the pipeline draws real-time shadows now and, given a renderer, draws it into the
    // shadow map (it casts shadows and sits in the shadow rendering layers of the time of day).
    static bool CastsRealtimeShadow(const Zemble::Renderer* renderer);

    static void SetOverrideCullingSetting(int32_t assetMask, float cullingNear, float screenSizeCulling);
    static void GetOverrideCullingSetting(int32_t assetMask, float& cullingNear, float& screenSizeCulling);
    static void GetOriginCullingSetting(int32_t assetMask, float& cullingNear, float& screenSizeCulling);
    static void ClearOverrideCullingSetting(int32_t assetMask);

    static void SetEffectsOverrideQualityLevel(int32_t level) { effectsQualityLevelOverride = level; }
    static int32_t GetEffectsOriginQualityLevel();
    static int32_t GetEffectsOverrideQualityLevel();

    static void SetActorOverrideCullingSetting(int32_t assetMask, float maxDistance);
    static void GetActorOverrideCullingSetting(int32_t assetMask, float& maxDistance);
    static void GetActorOriginCullingSetting(int32_t assetMask, float& maxDistance);
    static void ClearActorOverrideCullingSetting(int32_t assetMask);

    static void SetSceneLODOverrideMinDistance(float distance) { sceneLODMinDistanceOverride = distance; }
    static void SetSceneLODOverrideMaxDistance(float distance) { sceneLODMaxDistanceOverride = distance; }
    static float GetSceneLODOriginMinDistance();
    static float GetSceneLODOriginMaxDistance();
    static float GetSceneLODOverrideMinDistance();
    static float GetSceneLODOverrideMaxDistance();

    // The values the frame's steps read, settled into the context at the start of a frame
    // (after the asset applied its settings): IsSupportShadow and the shadow layer mask.
    static void ApplyTo(PipelineContext& context);

    // Every value back to not set; the lists are emptied, not dropped.
    static void ResetOverrides();
};

} // namespace Vesk::Rendering::SRP
