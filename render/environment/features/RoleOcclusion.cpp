/*
 * Draws one rendering layer twice with the same shader tags, first the opaque and then the
 * transparent queue, and keeps no state between calls.
 */
#include "render/environment/features/RoleOcclusion.h"

#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/ShaderTagIds.h"

namespace Vesk::Rendering::SRP {

RoleOcclusion::RoleOcclusion() : shaderTagIdList{ShaderTagIds::RoleOcclusion, ShaderTagIds::SRPDefaultUnlit} {}

void RoleOcclusion::Execute(PassEvent, PipelineContext& context) {
    // -1 sets every bit of the layer mask, so the rendering layer does the narrowing.
    FeatureDrawing::DrawPasses(context, shaderTagIdList, true, -1, int32_t(RenderingLayerMask::RoleOcclusion));
    FeatureDrawing::DrawPasses(context, shaderTagIdList, false, -1, int32_t(RenderingLayerMask::RoleOcclusion));
}

} // namespace Vesk::Rendering::SRP
