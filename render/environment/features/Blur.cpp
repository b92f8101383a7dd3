/*
 * Blurs the current colour target in two blits through one temporary texture, first along y, then
 * along x. The direction and step of each blit travel in the global _Offsets vector, set just
 * before it in the same command buffer.
 */
#include "render/environment/features/Blur.h"

#include "platform/engine/render/CommandBufferPool.h"
#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

Blur::Blur() : offsetsId(Zemble::PropertyId::Intern("_Offsets")) { rtHandle.Init("_BlurTexture"); }

void Blur::Execute(PassEvent, PipelineContext& context) {
    RenderTarget* target = RenderTarget::Instance;
    if (!target) return;
    Zemble::Material* material = context.builtinResources ? context.builtinResources->featureMaterials.blur.get() : nullptr;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("BlurFeature");
    const Zemble::RenderTargetIdentifier source = target->GetCurrentColorIdentifier();
    const Zemble::RenderTargetIdentifier destination = renderTarget ? *renderTarget : source;
    // A height of zero falls back to a square picture, which avoids the division.
    const float aspect = Cameras::renderHeight > 0 ? float(Cameras::renderWidth) / float(Cameras::renderHeight) : 1.0f;
    cmd->SetGlobalVector(Zemble::PropertyId(offsetsId), Zemble::Vector4(0.0f, blurSize / 512.0f, 0.0f, 0.0f));
    cmd->GetTemporaryRT(Zemble::PropertyId(rtHandle.id), RenderTextures::CreateDescriptor(context, 100.0f, false));
    cmd->Blit(source, rtHandle.Identifier(), material);
    // Dividing by the aspect gives both directions the same reach in pixels. With blurSize 3 at
    // 1920x1080 the y step is 3/512 of the height, about 6.3 pixels, and the x step is 3/1.78/512
    // of the width, also about 6.3.
    cmd->SetGlobalVector(Zemble::PropertyId(offsetsId), Zemble::Vector4(blurSize / aspect / 512.0f, 0.0f, 0.0f, 0.0f));
    cmd->Blit(rtHandle.Identifier(), destination, material);
    cmd->ReleaseTemporaryRT(Zemble::PropertyId(rtHandle.id));
    FeatureDrawing::ExecuteAndRelease(context, cmd);
    // The last blit went to another target, so the frame's own is bound again for what follows.
    if (renderTarget) target->SetRenderTarget(context);
}

} // namespace Vesk::Rendering::SRP
