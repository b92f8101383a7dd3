/*
 * Blits the camera's current colour into a temporary texture of the chosen size and format through
 * a pooled command buffer, then binds the camera's own target again.
 */
#include "render/environment/features/Grab.h"

#include "platform/engine/render/CommandBufferPool.h"
#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

Grab::Grab() { rtHandle.Init("_GrabTexture"); }

void Grab::Execute(PassEvent, PipelineContext& context) {
    RenderTarget* target = RenderTarget::Instance;
    if (!target) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("GrabFeature");
    Zemble::RenderTextureDescriptor descriptor = RenderTextures::CreateDescriptor(context, float(int32_t(rtDimensionSize)), false);
    descriptor.colorFormat = RenderTextures::ResolveColorFormat(colorRtForamt, false);
    cmd->GetTemporaryRT(Zemble::PropertyId(rtHandle.id), descriptor);
    cmd->Blit(target->GetCurrentColorIdentifier(), rtHandle.Identifier());
    FeatureDrawing::ExecuteAndRelease(context, cmd);
    // The blit leaves the temporary texture as the active target, so without this call later draws
    // would land in the grab.
    target->SetRenderTarget(context);
}

} // namespace Vesk::Rendering::SRP
