/*
 * Answers post-processing queries by picking one camera kind's mask and testing its bits.
 */
#include "render/pipeline/settings/PipelinePostProcessingSetting.h"

namespace Vesk::Rendering::SRP {

namespace {
int32_t MaskFor(const PipelinePostProcessingSetting& s, bool isUICamera) {
    return int32_t(isUICamera ? s.uiPostProcessing : s.scenePostProcessing);
}
} // namespace

bool PipelinePostProcessingSetting::HasPostProcessing(bool isUICamera) const { return MaskFor(*this, isUICamera) != 0; }

bool PipelinePostProcessingSetting::HasPostProcessingFlag(bool isUICamera, PostProcessingFlag flag) const {
    // True if any bit of flag is set: a mask of 5 (Bloom and ColorLut) passes for ColorLut, 4.
    // None never passes.
    return (MaskFor(*this, isUICamera) & int32_t(flag)) != 0;
}

} // namespace Vesk::Rendering::SRP
