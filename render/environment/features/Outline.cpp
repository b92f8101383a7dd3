/*
 * Draws the outline layer in two calls that share one tag list and differ only in the flag, which
 * selects the opaque queue first and the transparent queue second.
 */
#include "render/environment/features/Outline.h"

#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/ShaderTagIds.h"

namespace Vesk::Rendering::SRP {

Outline::Outline() : shaderTagIdList{ShaderTagIds::Outline, ShaderTagIds::SRPDefaultUnlit} {}

void Outline::Execute(PassEvent, PipelineContext& context) {
    FeatureDrawing::DrawPasses(context, shaderTagIdList, true, -1, int32_t(RenderingLayerMask::Outline));
    FeatureDrawing::DrawPasses(context, shaderTagIdList, false, -1, int32_t(RenderingLayerMask::Outline));
}

} // namespace Vesk::Rendering::SRP
