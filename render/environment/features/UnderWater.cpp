/*
 * Runs pass 0 of the underwater material through the shared full-screen blit; without a material
 * the picture stays unchanged.
 */
#include "render/environment/features/UnderWater.h"

#include "render/environment/features/FeatureDrawing.h"

namespace Vesk::Rendering::SRP {

void UnderWater::Execute(PassEvent, PipelineContext& context) {
    if (!material) return;
    FeatureDrawing::BlitToOtherIntermediate(context, "Under Water", material.get(), 0, RenderBufferAction::ColorDepthClear());
}

} // namespace Vesk::Rendering::SRP
