#pragma once
// The pipeline asset's shadow block. Update keeps the cascade splits in order every frame.
#include <nlohmann/json.hpp>

#include "platform/engine/math/Vector3.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP {

class PipelineContext;

struct PipelineShadowSetting {
    bool isSupportShadow = false;
    bool isStaticShadow = false;
    RenderingLayerMask renderingLayerMask = RenderingLayerMask::ShadowCaster;
    RenderingLayerMask nightRenderingLayerMask = RenderingLayerMask::ShadowCaster;
    int32_t delayRefreshFrame = 16;
    float shadowDepthBias = 1.0f;
    float shadowNormalBias = 1.0f;
    float shadowDistance = 70.0f;
    ShadowCascadesOption shadowCascades = ShadowCascadesOption::FourCascades;
    Zemble::Vector3 shadowCascadesSplitRation{0.067f, 0.2f, 0.467f};

    // Normalises the splits for the cascade count (each clamp tests its lower bound first).
    void Update(PipelineContext& context);
    void NormaliseSplits();
    int32_t GetCascadeCount() const;
};

void to_json(nlohmann::json& j, const PipelineShadowSetting& s);
void from_json(const nlohmann::json& j, PipelineShadowSetting& s);

} // namespace Vesk::Rendering::SRP
