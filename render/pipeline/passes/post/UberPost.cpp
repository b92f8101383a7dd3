/*
 * Draws the combined post pass from the flags and values that the effects left in the shared
 * UberData. Execute picks one of two routes: it either blits at once from the active intermediate
 * colour texture into a newly pushed one, or registers itself with the render target as the
 * pending blit, whose drawing is done by FinalBlit. Both routes call Configure before the draw, so
 * the material's keywords and values match the current UberData.
 */
#include "render/pipeline/passes/post/UberPost.h"

#include "platform/engine/assets/Material.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/passes/post/PostUtility.h"
#include "render/pipeline/passes/post/UberPostShaderIds.h"

namespace Vesk::Rendering::SRP {

// The data is held by reference, so it must outlive this object; effects have to fill it before
// Execute runs.
UberPost::UberPost(UberData& data) : data_(data) { UberPostShaderIds::Resolve(); }

// A null material leaves everything unset, the global bloom texture included. The two table
// keywords exclude each other: with colorLutEnabled and userLut both true, _USER_COLOR_LUT goes on
// and _COLOR_LUT goes off.
void UberPost::Configure(PipelineContext&, Zemble::Material* material, Zemble::CommandBuffer& cmd) {
    if (!material) return;
    // Only what this frame leaves off is switched off: a keyword switched off and on again would
    // be given up and made again every frame.
    const bool lut = data_.colorLutEnabled && !data_.userLut, userLut = data_.colorLutEnabled && data_.userLut;
    // Any mode other than Wave counts as no distortion here, even with the flag set.
    const bool wave = data_.distortionEnabled && data_.distortionMode == DistortionMode::Wave;
    if (!data_.bloomEnabled) material->DisableKeyword("_BLOOM");
    if (!lut) material->DisableKeyword("_COLOR_LUT");
    if (!userLut) material->DisableKeyword("_USER_COLOR_LUT");
    if (!wave) material->DisableKeyword("_DISTORTION_WAVE");
    if (data_.bloomEnabled) {
        material->EnableKeyword("_BLOOM");
        material->SetVector(UberPostShaderIds::bloomParams, data_.bloomParams);
        material->SetVector(UberPostShaderIds::lensDirtParams, data_.lensDirtParams);
        material->SetFloat(UberPostShaderIds::lensDirtIntensity, data_.lensDirtIntensity);
        material->SetTexture(UberPostShaderIds::lensDirtTexture, data_.lensDirtTexture.get());
        // The bloom result is known by an id, not as a Texture object like the lens dirt, so it is
        // bound through the command buffer.
        cmd.SetGlobalTexture(UberPostShaderIds::bloomTexture, Zemble::RenderTargetIdentifier(data_.bloomTextureId));
    }
    if (data_.colorLutEnabled) {
        material->EnableKeyword(data_.userLut ? "_USER_COLOR_LUT" : "_COLOR_LUT");
        material->SetVector(UberPostShaderIds::lutParams, data_.lutParams);
    }
    if (wave) {
        material->EnableKeyword("_DISTORTION_WAVE");
        material->SetVector(UberPostShaderIds::distortionParams, data_.distortionParams);
    }
}

void UberPost::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender) return;
    if (!data_.bloomEnabled && !data_.colorLutEnabled && !data_.distortionEnabled) return;
    RenderTarget* target = RenderTarget::Instance;
    if (!target) return;
    if (HasFlag(context.laterAttributeFlags, AttributeFlag::Intermediate)) {
        // Must be read before the push below, which changes the active texture; afterwards the
        // source could no longer be asked for this way.
        Zemble::RenderTexture* previous = target->GetActiveColorTexture();
        if (!previous) return;
        Zemble::Material* material = PostUtility::MaterialOf(context, &PipelineResources::PostShaders::uber);
        Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("UberPost");
        // The old contents need no loading, since the full-screen blit covers them.
        Zemble::RenderTexture* next = target->PushIntermediateColorTarget(context, RenderBufferAction::ColorDontLoad());
        Configure(context, material, *cmd);
        cmd->SetGlobalTexture(UberPostShaderIds::mainTex, Zemble::RenderTargetIdentifier(previous));
        cmd->Blit(Zemble::RenderTargetIdentifier(previous), Zemble::RenderTargetIdentifier(next), material);
        // Not left behind for the materials drawn after (see RenderPipelineUtil::DrawFullscreen).
        cmd->SetGlobalTexture(UberPostShaderIds::mainTex, Zemble::RenderTargetIdentifier(Zemble::BuiltinRenderTextureType::None));
        PostUtility::ExecuteAndRelease(context, cmd);
        return;
    }
    // Without an active intermediate texture there is nothing to combine, and the blitter
    // registered before stays.
    if (!target->GetActiveColorTexture()) return;
    // The target receives a pointer to this object, which has to stay alive while the blit is
    // pending.
    target->SetPendingBlit(this);
    target->FlushPendingBlit(context);
}

void UberPost::FinalBlit(PipelineContext& context, const Zemble::RenderTargetIdentifier& source) {
    Zemble::Material* material = PostUtility::MaterialOf(context, &PipelineResources::PostShaders::uber);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("UberPost");
    // Comes before the blit so that the bloom texture is bound earlier in the same buffer.
    Configure(context, material, *cmd);
    RenderPipelineUtil::FinalBlit(context, *cmd, source, material);
    Zemble::CommandBufferPool::Release(cmd);
}

} // namespace Vesk::Rendering::SRP
