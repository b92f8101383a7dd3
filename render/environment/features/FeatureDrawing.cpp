/*
 * Gives the features their shared ways to put work on the render context. Commands recorded in a
 * pooled buffer go through ExecuteAndRelease, while renderers and the sky are drawn on the context
 * directly. Order matters between the two: a buffer takes effect at the point where it is
 * executed, not where it was recorded.
 */
#include "render/environment/features/FeatureDrawing.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/ISkybox.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/RenderTarget.h"

namespace Vesk::Rendering::SRP {

void FeatureDrawing::ExecuteAndRelease(PipelineContext& context, Zemble::CommandBuffer* cmd) {
    if (!cmd) return;
    // Without a render context the commands are dropped, but the buffer still returns to the pool.
    // The caller must not touch it after this call.
    if (context.renderContext) context.renderContext->ExecuteCommandBufferAndClear(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

void FeatureDrawing::Draw(PipelineContext& context, const Zemble::DrawingSettings& drawing, const Zemble::FilteringSettings& filtering) {
    if (!context.renderContext || drawing.shaderPassNames.empty()) return;
    context.renderContext->DrawRenderers(context.cullingResults, drawing, filtering);
}

void FeatureDrawing::DrawSkybox(PipelineContext& context) {
    // A custom sky replaces the engine's completely, so the camera's clear flags are not looked
    // at.
    if (ISkybox* custom = Features::Instance().skybox) {
        custom->Draw(context);
        return;
    }
    if (context.camera.get() && context.renderContext && context.camera->clearFlags == Zemble::CameraClearFlags::Skybox)
        context.renderContext->DrawSkybox(context.camera.get());
}

void FeatureDrawing::DrawPasses(PipelineContext& context, std::vector<Zemble::ShaderTagId>& tags, bool opaque, int32_t layerMask,
                                int32_t renderingLayerMask) {
    // The opaque flag picks the sorting here and the queue range below, so the two cannot
    // disagree. Drawing both kinds takes two calls.
    Zemble::DrawingSettings drawing = RenderPipelineUtil::CreateDrawingSettings(
        context, tags, opaque ? Zemble::SortingCriteria::CommonOpaque : Zemble::SortingCriteria::CommonTransparent, true);
    // Cleared after the settings are created, so whatever per-object data the helper asked for is
    // left out.
    drawing.perObjectData = 0;
    Draw(context, drawing,
         RenderPipelineUtil::CreateFilteringSettings(context, opaque ? Zemble::RenderQueueRange::opaque() : Zemble::RenderQueueRange::transparent(),
                                                     layerMask, renderingLayerMask));
}

void FeatureDrawing::BlitToOtherIntermediate(PipelineContext& context, const char* cmdName, Zemble::Material* material, int pass,
                                             const RenderBufferAction& colorAction) {
    RenderTarget* target = RenderTarget::Instance;
    if (!target) return;
    if (!target->GetActiveColorTexture()) return;
    // The target keeps the identifiers of its textures: the one active now is the source, the
    // one active after the push is where the blit goes.
    const Zemble::RenderTargetIdentifier source = target->GetActiveColorIdentifier();
    // With textures A and B and A active, the source is A, the push makes B active, and the blit
    // runs from A to B. Later passes then draw into B. Taking the source after the push would make
    // the blit read the texture it writes.
    target->PushIntermediateColorTarget(context, colorAction);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(cmdName);
    cmd->Blit(source, target->GetActiveColorIdentifier(), material, pass);
    ExecuteAndRelease(context, cmd);
    // The blit bound its own destination, so the frame's targets have to be set again before
    // anything else is drawn.
    target->SetRenderTarget(context);
}

} // namespace Vesk::Rendering::SRP
