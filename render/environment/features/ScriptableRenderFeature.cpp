/*
 * Runs one material pass over the full screen, with renderType choosing where the result goes.
 * Execute calls Setup before either mode; it resolves the texture id and pass index once, then
 * returns early until isDirty is set again. Both modes read the current picture and give their
 * command buffer back when done.
 */
#include "render/environment/features/ScriptableRenderFeature.h"

#include "platform/engine/render/CommandBufferPool.h"
#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

void ScriptableRenderFeature::Setup() {
    // Without a material isDirty stays set, so the lookup is still made once one has been
    // assigned.
    if (!isDirty || !material) return;
    rtHandle.Init(renderTextureName);
    isDirty = false;
    passIndex = material->FindPass(passName);
}

void ScriptableRenderFeature::Execute(PassEvent, PipelineContext& context) {
    if (!material) return;
    Setup();
    switch (renderType) {
        case RenderType::ProcessIRT: ProcessIRT(context); break;
        case RenderType::GenerateRT: GenerateRT(context); break;
        default: break;
    }
}

void ScriptableRenderFeature::GenerateRT(PipelineContext& context) {
    RenderTarget* target = RenderTarget::Instance;
    if (!target) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(cmdName);
    cmd->GetTemporaryRT(Zemble::PropertyId(rtHandle.id), RenderTextures::CreateDescriptor(context, float(int32_t(rtDimensionSize)), false));
    cmd->Blit(target->GetCurrentColorIdentifier(), rtHandle.Identifier(), material.get(), passIndex);
    FeatureDrawing::ExecuteAndRelease(context, cmd);
    // The blit left the new texture bound; later draws need the pipeline's target back.
    target->SetRenderTarget(context);
}

void ScriptableRenderFeature::ProcessIRT(PipelineContext& context) {
    RenderTarget* target = RenderTarget::Instance;
    if (!target) return;
    Zemble::RenderTexture* source = target->GetActiveColorTexture();
    // Without an intermediate texture there is no picture to process.
    if (!source) return;
    // source is fetched before this push, which moves the frame on to next; fetched afterwards it
    // could be the blit's own destination.
    Zemble::RenderTexture* next = target->PushIntermediateColorTarget(context, RenderBufferAction::ColorDontLoad());
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(cmdName);
    cmd->Blit(Zemble::RenderTargetIdentifier(source), Zemble::RenderTargetIdentifier(next), material.get(), passIndex);
    FeatureDrawing::ExecuteAndRelease(context, cmd);
}

} // namespace Vesk::Rendering::SRP
