/*
 * Turns the current colour target into an occlusion texture with four material passes, then
 * publishes texture, colour and keyword as global shader state. Each call sets the keyword one way
 * or the other, since a global keyword stays as it was left. Both paths hand the pooled command
 * buffer to ExecuteAndRelease.
 */
#include "render/environment/features/SSAO.h"

#include "platform/engine/assets/Material.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

namespace {
const std::string kKeyword = "_SCREEN_SPACE_OCCLUSION";
const Zemble::PropertyId kOcclusionTexture("_ScreenSpaceOcclusionTexture");
const Zemble::PropertyId kOcclusionColor("_ScreenSpaceOcclusionColor");
} // namespace

SSAO::SSAO() : paramsId(Zemble::PropertyId::Intern("_SSAOParams")) {
    rtHandle1.Init("_SSAO_OcclusionTexture1");
    rtHandle2.Init("_SSAO_OcclusionTexture2");
}

void SSAO::Execute(PassEvent, PipelineContext& context) {
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("SSAO");
    Zemble::Material* material = context.builtinResources ? context.builtinResources->featureMaterials.ssao.get() : nullptr;
    RenderTarget* target = RenderTarget::Instance;
    // Without the pipeline's occlusion material (or a target to read) it counts as switched off.
    if (!useSSAO || !material || !target) {
        cmd->DisableShaderKeyword(kKeyword);
        FeatureDrawing::ExecuteAndRelease(context, cmd);
        return;
    }
    // Set directly on the material, not recorded in cmd. The third value turns the size number
    // into a fraction: 50 would become 0.5.
    material->SetVector(Zemble::PropertyId(paramsId),
                        Zemble::Vector4(intensity, samleRadius, float(int32_t(rtSize)) / 100.0f, float(sampleCount)));
    const Zemble::RenderTargetIdentifier source = target->GetCurrentColorIdentifier();
    const Zemble::RenderTextureDescriptor descriptor = RenderTextures::CreateDescriptor(context, float(int32_t(rtSize)), false);
    cmd->GetTemporaryRT(Zemble::PropertyId(rtHandle1.id), descriptor);
    cmd->GetTemporaryRT(Zemble::PropertyId(rtHandle2.id), descriptor);
    const Zemble::RenderTargetIdentifier one = rtHandle1.Identifier(), two = rtHandle2.Identifier();
    // The passes swap between the two textures so that none reads the one it writes. The fourth
    // ends in two, which is why two is published.
    cmd->Blit(source, one, material, 0);
    cmd->Blit(one, two, material, 1);
    cmd->Blit(two, one, material, 2);
    cmd->Blit(one, two, material, 3);
    cmd->SetGlobalTexture(kOcclusionTexture, two);
    cmd->SetGlobalColor(kOcclusionColor, color);
    cmd->EnableShaderKeyword(kKeyword);
    FeatureDrawing::ExecuteAndRelease(context, cmd);
    // The blits leave their own destination bound, so the pipeline's target is set again for
    // whatever draws next.
    target->SetRenderTarget(context);
}

} // namespace Vesk::Rendering::SRP
