/*
 * Runs pass 0 of the fog material as a full-screen blit over the camera's colour, or nothing
 * without a material.
 */
#include "render/environment/features/HightFog.h"

#include "render/environment/features/FeatureDrawing.h"

namespace Vesk::Rendering::SRP {

void HightFog::Execute(PassEvent, PipelineContext& context) {
    if (!material) return;
    FeatureDrawing::BlitToOtherIntermediate(context, "Hight Fog", material.get(), 0, RenderBufferAction::ColorDontLoad());
}

} // namespace Vesk::Rendering::SRP
