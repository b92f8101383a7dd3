/*
 * Runs one blur shader twice over the active colour texture, once per axis, swapping between it
 * and the other intermediate colour target. Both passes share one material and differ only in the
 * global offset recorded before each blit. Without a shader, render target or active texture the
 * frame is left as it was.
 */
#include "render/environment/features/Snapshot.h"

#include "platform/engine/render/CommandBufferPool.h"
#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderTarget.h"

namespace Vesk::Rendering::SRP {

Snapshot::Snapshot() : offsetsId(Zemble::PropertyId::Intern("_Offsets")), shader(Zemble::Shader::Find("Vesk/Snapshot")) {}

void Snapshot::Execute(PassEvent, PipelineContext& context) {
    if (!shader) return;
    RenderTarget* target = RenderTarget::Instance;
    if (!target) return;
    Zemble::RenderTexture* source = target->GetActiveColorTexture();
    if (!source) return;
    if (!material) material = context.GetOrCreateMaterial(shader.get());
    const float aspect = Cameras::renderHeight > 0 ? float(Cameras::renderWidth) / float(Cameras::renderHeight) : 1.0f;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Snapshot");
    // The source was fetched above because this push changes which texture is active.
    Zemble::RenderTexture* other = target->PushIntermediateColorTarget(context, RenderBufferAction::ColorDontLoad());
    const Zemble::RenderTargetIdentifier sourceId(source), otherId(other);
    cmd->SetGlobalVector(Zemble::PropertyId(offsetsId), Zemble::Vector4(0.0f, 3.0f / 512.0f, 0.0f, 0.0f));
    cmd->Blit(sourceId, otherId, material.get());
    // Dividing by the aspect keeps the step equal in pixels: at 1920x1080 the vertical step is
    // 3/512 of 1080, about 6.3 pixels, and the horizontal one 3/1.778/512 of 1920, also about 6.3.
    cmd->SetGlobalVector(Zemble::PropertyId(offsetsId), Zemble::Vector4(3.0f / aspect / 512.0f, 0.0f, 0.0f, 0.0f));
    cmd->Blit(otherId, sourceId, material.get());
    FeatureDrawing::ExecuteAndRelease(context, cmd);
    // The second pass wrote the first texture: the frame goes on there, on the fully blurred
    // picture, rather than on the half-blurred one.
    target->PushIntermediateColorTarget(context, RenderBufferAction::ColorLoadStore());
    target->SetRenderTarget(context);
}

} // namespace Vesk::Rendering::SRP
