#pragma once
// The pipeline asset's post-processing block: which effects each camera kind may run, and the
// bloom sizes.
#include <nlohmann/json.hpp>

#include "platform/engine/core/JsonStruct.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP {

struct PipelinePostProcessingSetting {
    enum class PostProcessingFlag : int32_t {
        None = 0,
        Bloom = 1,
        DepthOfField = 2,
        ColorLut = 4,
        Distortion = 8,
        AntiAliasing = 16,
        AmbientOcclusion = 32
    };

    PostProcessingFlag scenePostProcessing = PostProcessingFlag::None;
    PostProcessingFlag uiPostProcessing = PostProcessingFlag::None;
    RtDimensionSize bloomPrefilterSize = RtDimensionSize::Full;
    int32_t bloomPyramidSize = 8;
    bool optimizeBloom = false;

    // Both read the mask of the camera kind being drawn (the UI camera's or the others').
    bool HasPostProcessing(bool isUICamera) const;
    bool HasPostProcessingFlag(bool isUICamera, PostProcessingFlag flag) const;
};

using PostProcessingFlag = PipelinePostProcessingSetting::PostProcessingFlag;

constexpr PostProcessingFlag operator|(PostProcessingFlag a, PostProcessingFlag b) {
    return PostProcessingFlag(int32_t(a) | int32_t(b));
}

ZEMBLE_JSON_STRUCT(PipelinePostProcessingSetting, scenePostProcessing, uiPostProcessing,
                                                bloomPrefilterSize, bloomPyramidSize, optimizeBloom)

} // namespace Vesk::Rendering::SRP
