/*
 * Groups the settings of the general-purpose modules into nested plain records under one asset.
 * Effects and actors follow the same pattern: a per-frame budget, a switch for each technique and
 * a list of rules that each carry an asset mask. The code here only stores values and defaults.
 */
#pragma once
// The render modules' settings asset (effects, actors, bounds culling, adaptive performance).
// The pipeline asset holds it and hands it to the context each frame, so it stands here,
// below the modules that read it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/JsonStruct.h"
#include "render/pipeline/settings/MinMaxFloat.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP::Modules {

struct BoundsCullingSetting {
    bool useBoundsCpuCulling = true;
    int32_t budgetPerFrame = 10000;
};
ZEMBLE_JSON_STRUCT(BoundsCullingSetting, useBoundsCpuCulling, budgetPerFrame)

struct SceneObjBoundsCullingSetting {
    bool useBoundsCulling = true;
    int32_t budgetPerFrame = 10000;
};
ZEMBLE_JSON_STRUCT(SceneObjBoundsCullingSetting, useBoundsCulling, budgetPerFrame)

struct CullingItem {
    // A bit mask: the default 1 sets bit 0 alone, while 5 would set bits 0 and 2.
    int32_t assetMask = 1;
    float cullingNear = 30.0f;
    float screenSizeCulling = 0.1f;
};
ZEMBLE_JSON_STRUCT(CullingItem, assetMask, cullingNear, screenSizeCulling)

struct ActorCullingItem {
    int32_t assetMask = 1;
    // Actor rules carry a distance alone, where the effect rules above pair a near value with a
    // screen size.
    float maxDistance = 100.0f;
};
ZEMBLE_JSON_STRUCT(ActorCullingItem, assetMask, maxDistance)

struct QualityLodItem {
    int32_t assetMask = 1;
    float distance = 0.0f;
    SRPQualityLevel QualityLevel = SRPQualityLevel::Perfect;
};
ZEMBLE_JSON_STRUCT(QualityLodItem, assetMask, distance, QualityLevel)

struct EffectSetting {
    bool isDirty = false;
    int32_t budgetPerFrame = 10000;
    bool useOrder = false;
    // The switches are separate from the lists below, so a technique can be turned off without
    // losing its rules. Both lists start empty, so turning a switch on does not by itself supply a
    // rule.
    bool useCulling = false;
    bool useQualityLod = false;
    std::vector<CullingItem> cullings;
    std::vector<QualityLodItem> qualityLods;
};
ZEMBLE_JSON_STRUCT(EffectSetting, isDirty, budgetPerFrame, useOrder, useCulling,
                                                useQualityLod, cullings, qualityLods)

struct ActorSetting {
    bool isDirty = false;
    int32_t budgetPerFrame = 10000;
    bool useCulling = false;
    bool useQualityLod = false;
    std::vector<ActorCullingItem> cullings;
    std::vector<QualityLodItem> qualityLods;
};
ZEMBLE_JSON_STRUCT(ActorSetting, isDirty, budgetPerFrame, useCulling, useQualityLod,
                                                cullings, qualityLods)

struct DynamicResoluctionSetting {
    bool useDynamicResoluction = false;
    float minScale = 0.8f;
    // Minimum first, then maximum: 16 ms is 62.5 frames per second and 25 ms is 40.
    MinMaxFloat gpuFrameTimeRange{16.0f, 25.0f};  // milliseconds
    float gpuFrameTimeWarningTime = 3.0f;         // seconds
    // The default down speed is five times the up speed, 0.5 against 0.1.
    float scaleDownSpeed = 0.5f;
    float scaleUpSpeed = 0.1f;
};
ZEMBLE_JSON_STRUCT(DynamicResoluctionSetting, useDynamicResoluction, minScale,
                                                gpuFrameTimeRange, gpuFrameTimeWarningTime, scaleDownSpeed,
                                                scaleUpSpeed)

struct AdaptivePerformanceSetting {
    // A record of its own, so the dynamic resolution values sit one level deeper than the other
    // blocks' fields.
    DynamicResoluctionSetting dynamicResoluction;
};
ZEMBLE_JSON_STRUCT(AdaptivePerformanceSetting, dynamicResoluction)

class ModulesSetting : public Zemble::ScriptableObject {
public:
    // Tells editors that these modules serve performance optimisation or resource checks and
    // generally hold no business logic.
    std::string desc = "放置各项目组的通用功能模块设置，这些模块一般不处理业务逻辑, 只对性能优化或资源检测负责";
    std::vector<std::string> assetMaskNames;
    BoundsCullingSetting boundsCPUCulling;
    EffectSetting effect;
    ActorSetting actor;
    SceneObjBoundsCullingSetting sceneObjBoundsCullingSetting;
    AdaptivePerformanceSetting adaptivePerformance;
};

} // namespace Vesk::Rendering::SRP::Modules
