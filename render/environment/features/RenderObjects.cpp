/*
 * Draws a scene in three fixed steps, opaque objects, sky, then transparent objects, each a
 * virtual method so that a subclass can replace one and keep the order. Both object draws share
 * the layer mask and one shader tag list filled in the constructor; they differ in queue range and
 * sorting.
 */
#include "render/environment/features/RenderObjects.h"

#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/ShaderTagIds.h"

namespace Vesk::Rendering::SRP {

RenderObjects::RenderObjects() : shaderTagIdList{ShaderTagIds::Forward, ShaderTagIds::SRPDefaultUnlit} {}

void RenderObjects::Execute(PassEvent, PipelineContext& context) { DrawObjects(context); }

void RenderObjects::DrawObjects(PipelineContext& context) {
    // Order matters: opaque objects fill the depth buffer, the sky covers what they left open, and
    // transparent objects blend over both. Drawn earlier, they would blend with an unfinished
    // picture.
    DrawOpaque(context);
    DrawSkybox(context);
    DrawTransparent(context);
}

void RenderObjects::DrawOpaque(PipelineContext& context) {
    FeatureDrawing::Draw(context,
                         RenderPipelineUtil::CreateDrawingSettings(context, shaderTagIdList, Zemble::SortingCriteria::CommonOpaque, true),
                         RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::opaque(), layer,
                                                                     int32_t(RenderingLayerMask::Default)));
}

void RenderObjects::DrawSkybox(PipelineContext& context) { FeatureDrawing::DrawSkybox(context); }

void RenderObjects::DrawTransparent(PipelineContext& context) {
    // Transparent sorting runs back to front, since blending depends on what is already in the
    // target.
    FeatureDrawing::Draw(context,
                         RenderPipelineUtil::CreateDrawingSettings(context, shaderTagIdList, Zemble::SortingCriteria::CommonTransparent, true),
                         RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::transparent(), layer,
                                                                     int32_t(RenderingLayerMask::Default)));
}

} // namespace Vesk::Rendering::SRP
