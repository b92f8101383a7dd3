/*
 * Allocates the mask texture, binds it together with the scene's depth when there is one, and
 * draws the transparent-queue objects whose shaders have one of the listed tags. The texture is
 * not released here, because later passes read it.
 */
#include "render/environment/features/ToonMask.h"

#include "platform/engine/render/CommandBufferPool.h"
#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/frame/ShaderTagIds.h"

namespace Vesk::Rendering::SRP {

ToonMask::ToonMask() : shaderTagIdList{ShaderTagIds::ToonMask, ShaderTagIds::SRPDefaultUnlit} { rtHandle.Init("_ToonMaskTex"); }

void ToonMask::DrawToonMask(PipelineContext& context) {
    RenderTarget* target = RenderTarget::Instance;
    if (!target) return;
    Zemble::RenderTexture* depth = target->intermediateDepth();
    Zemble::RenderTextureDescriptor descriptor = RenderTextures::CreateDescriptor(context, 100.0f, false);
    descriptor.depthBufferBits = 32;
    // Colour and depth attachments bound together need equal sample counts, so the mask takes over
    // that of the scene's depth.
    if (depth) descriptor.msaaSamples = depth->antiAliasing();
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("ToonMask");
    cmd->GetTemporaryRT(Zemble::PropertyId(rtHandle.id), descriptor);
    // The allocation is submitted before the push below, which binds the texture by its identifier
    // and so needs it to exist.
    FeatureDrawing::ExecuteAndRelease(context, cmd);

    // The scene's depth is loaded, tested and kept, so hidden mask pixels stay clear.
    if (depth) {
        target->PushRenderTarget(context, rtHandle.Identifier(), Zemble::RenderTargetIdentifier(depth), RenderBufferAction::ColorClear(),
                                 RenderBufferAction::DepthLoadStore());
    } else {
        // With no scene depth to test against, the mask is bound alone and scene geometry hides
        // none of it.
        target->PushRenderTarget(context, rtHandle.Identifier(), RenderBufferAction::ColorClear());
    }
    Zemble::DrawingSettings drawing =
        RenderPipelineUtil::CreateDrawingSettings(context, shaderTagIdList, Zemble::SortingCriteria::CommonTransparent, true);
    // No per-object data such as light lists is requested for the mask draws.
    drawing.perObjectData = 0;
    FeatureDrawing::Draw(context, drawing,
                         RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::transparent(), layer,
                                                                     int32_t(RenderingLayerMask::Default)));
    target->FinishCameraTarget(context);
}

} // namespace Vesk::Rendering::SRP
