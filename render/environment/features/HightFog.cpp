#include "render/environment/features/HightFog.h"

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/PipelineContext.h"
#include "render/pipeline/RenderBufferAction.h"
#include "render/pipeline/RenderTarget.h"

namespace Vesk::Rendering::SRP {

void HightFog::Execute(PassEvent, PipelineContext& context) {
    Zemble::Material* fog = material.get();
    RenderTarget* target = RenderTarget::Instance;
    if (!fog || !target || !context.renderContext) return;
    Zemble::RenderTexture* source = target->GetActiveColorTexture();
    Zemble::RenderTexture* next = target->PushIntermediateColorTarget(context, RenderBufferAction::ColorDontLoad());
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Hight Fog");
    cmd->Blit(source, next, fog, 0);
    context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
    target->SetRenderTarget(context);
}

} // namespace Vesk::Rendering::SRP
