/*
 * Records the whole occlusion effect into one command buffer: copy the colour, compute occlusion,
 * filter it between two temporaries, and composite it over the active colour. IsActive has to run
 * before Execute, because it fetches the settings that Execute reads.
 */
#include "render/pipeline/passes/post/AmbientOcclusionPost.h"

#include "platform/engine/assets/Material.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/passes/post/AmbientOcclusionConstantBuffer.h"
#include "render/pipeline/passes/post/PostUtility.h"

namespace Vesk::Rendering::SRP {

using Zemble::RenderTargetIdentifier;
using CB = AmbientOcclusionConstantBuffer;

AmbientOcclusionPost::AmbientOcclusionPost(Zemble::VolumeStack& stack) : occlusion_(stack) { CB::Resolve(); }

bool AmbientOcclusionPost::IsActive(PipelineContext& context) {
    if (!context.postProcessing || !context.postProcessing->HasPostProcessingFlag(context.isUICamera, PostProcessingFlag::AmbientOcclusion)) return false;
    settings_ = occlusion_.get();
    return settings_->openSSAO.value();
}

void AmbientOcclusionPost::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender || !settings_) return;
    // The enum's numeric value is itself the percentage; a value of 50 sizes the temporaries at 50
    // percent and sends 0.5 to the shader.
    const float percent = float(int32_t(settings_->mode.value()));
    Zemble::Material* material = PostUtility::MaterialOf(context, &PipelineResources::PostShaders::ambientOcclusion);
    if (material)
        material->SetVector(CB::params, Zemble::Vector4(settings_->intensity.value(), settings_->radius.value(), percent / 100.0f,
                                                        float(settings_->quaility.value())));
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("AmbientOcclusion");
    const Zemble::RenderTextureDescriptor descriptor = RenderTextures::CreateColorDescriptor(context, percent, false);
    for (int32_t id : {CB::srcTexture, CB::tex1, CB::tex2}) cmd->GetTemporaryRT(id, descriptor, Zemble::FilterMode::Bilinear);
    // A reference is enough here, since nothing below switches the active texture before the last
    // blit.
    const RenderTargetIdentifier& active = PostUtility::ActiveColor();
    const RenderTargetIdentifier src(CB::srcTexture), tex1(CB::tex1), tex2(CB::tex2);
    // The copy lets the last blit write the active colour without also having it as its source.
    cmd->Blit(active, src);
    cmd->Blit(src, tex1, material, 0);
    // Passes 1 to 3 alternate between the two textures, since a pass cannot read the one it
    // writes. Three steps from tex1 end in tex2, which is therefore the one published below.
    cmd->Blit(tex1, tex2, material, 1);
    cmd->Blit(tex2, tex1, material, 2);
    cmd->Blit(tex1, tex2, material, 3);
    // The composite's source slot is taken by the colour copy, so the occlusion reaches the shader
    // as a global.
    cmd->SetGlobalTexture(CB::occlusionTexture, tex2);
    cmd->SetGlobalColor(CB::occlusionColor, settings_->color.value());
    cmd->Blit(src, active, material, 4);
    for (int32_t id : {CB::srcTexture, CB::tex1, CB::tex2}) cmd->ReleaseTemporaryRT(id);
    PostUtility::ExecuteAndRelease(context, cmd);
    // The blits leave other targets bound, so the camera's own target is set again for what draws
    // next.
    if (RenderTarget::Instance) RenderTarget::Instance->SetRenderTarget(context);
}

} // namespace Vesk::Rendering::SRP
