/*
 * Issues a single draw for the planar-shadow layer, with the flag value that Outline uses for its
 * transparent half; the pass event just forwards to DrawPlanarShadows.
 */
#include "render/environment/features/PlanarShadow.h"

#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/ShaderTagIds.h"

namespace Vesk::Rendering::SRP {

PlanarShadow::PlanarShadow() : shaderTagIdList{ShaderTagIds::PlanarShadow, ShaderTagIds::SRPDefaultUnlit} {}

void PlanarShadow::Execute(PassEvent, PipelineContext& context) { DrawPlanarShadows(context); }

void PlanarShadow::DrawPlanarShadows(PipelineContext& context) {
    FeatureDrawing::DrawPasses(context, shaderTagIdList, false, -1, int32_t(RenderingLayerMask::PlanarShadow));
}

} // namespace Vesk::Rendering::SRP
