#include "render/pipeline/settings/PipelinePostProcessingSetting.h"

#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP {

namespace {
int32_t MaskFor(const PipelinePostProcessingSetting& s, const PipelineContext& context) {
    return int32_t(context.isUICamera ? s.uiPostProcessing : s.scenePostProcessing);
}
} // namespace

bool PipelinePostProcessingSetting::HasPostProcessing(const PipelineContext& context) const {
    return MaskFor(*this, context) != 0;
}

bool PipelinePostProcessingSetting::HasPostProcessingFlag(const PipelineContext& context, PostProcessingFlag flag) const {
    return (MaskFor(*this, context) & int32_t(flag)) != 0;
}

} // namespace Vesk::Rendering::SRP
