#pragma once
// Screen-space ambient occlusion as an asset-defined feature: four passes of the pipeline's
// occlusion material over two textures, the result published as "_ScreenSpaceOcclusionTexture"
// with the global keyword "_SCREEN_SPACE_OCCLUSION" switched on; switched off it keeps the
// keyword off every frame.
#include <cstdint>

#include "platform/engine/math/Color.h"
#include "render/environment/features/BaseScriptableRender.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Vesk::Rendering::SRP {

class SSAO : public BaseScriptableRender {
public:
    SSAO();

    bool useSSAO = false;
    float intensity = 0.0f;
    float samleRadius = 0.0f;
    int32_t sampleCount = 0;
    RtDimensionSize rtSize = RtDimensionSize::Full;
    Zemble::Color color{0, 0, 0, 0};
    int32_t paramsId = 0;
    RenderTargetHandle rtHandle1;
    RenderTargetHandle rtHandle2;

    // Nothing to resolve: registering is all the set-up there is.
    void Setup() override { isDirty = false; }

    using BaseScriptableRender::Execute;
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    // The serialised attributeFlag is not used.
    AttributeFlag GetAttributeFlag(PipelineContext&) override {
        return useSSAO ? AttributeFlag::ExpensivePreDepthMap : AttributeFlag::None;
    }
};

} // namespace Vesk::Rendering::SRP
