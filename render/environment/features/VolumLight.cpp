/*
 * Fills the fog material from the volume-light object, then records the whole effect into one
 * command buffer: the fog is drawn into a reduced texture and laid back over the camera's colour.
 * The middle level composites straight from that texture, while the other levels go through a
 * second one and the blur material. If the object, either material or the render context is
 * absent, nothing is drawn.
 */
#include "render/environment/features/VolumLight.h"

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/environment/sky/QzShaderIDs.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/QzFeaturesSettings.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

using Environment::QzShaderIDs;
using Environment::VLLevel;

void VolumLight::Execute(PassEvent, PipelineContext& context) {
    Environment::QzVolumLightObject* vl = volumLightObject.get();
    if (!vl || !vl->materialFog || !vl->materialBlur || !context.renderContext) return;
    Zemble::Material* fog = vl->materialFog.get();
    Zemble::Material* blur = vl->materialBlur.get();
    // A missing profile skips only the fog values; the lights and the scatter are still written.
    if (vl->fogProfile)
        vl->fogProfile->ApplyToMaterial(fog, context.camera.get(), true, vl->FogColor, vl->FogStartDepth, vl->FogEndDepth);
    vl->lightManager.ApplyLightsToMaterial(context.camera.get(), fog);
    vl->UpdateShader(fog);

    // The environment settings' size wins; the descriptors take a percentage of the camera.
    RtDimensionSize size = rtSize;
    // The cast gives null when the context has no settings or settings of another type, and the
    // feature's own size then stays in force.
    if (auto* settings = dynamic_cast<QzFeaturesSettings*>(context.featuresSetting.get())) size = settings->volumeLight->rtSize;
    // The enum's numeric value is itself the percentage: at 50, a 1920x1080 camera gets 960x540
    // fog textures.
    const float percent = float(int(size));
    const Zemble::RenderTextureDescriptor a = RenderTextures::CreateColorDescriptor(context, percent, false);
    const Zemble::RenderTextureDescriptor b = RenderTextures::CreateDescriptor(context, percent, false);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("VolumLight");
    // The result goes back onto the same target it was read from: the active colour texture, or
    // the camera's own target when there is none.
    Zemble::RenderTexture* active = RenderTarget::Instance ? RenderTarget::Instance->GetActiveColorTexture() : nullptr;
    const Zemble::RenderTargetIdentifier target = active ? Zemble::RenderTargetIdentifier(active)
                                                         : Zemble::RenderTargetIdentifier(Zemble::BuiltinRenderTextureType::CameraTarget);
    cmd->GetTemporaryRT(QzShaderIDs::MainTex3, a, Zemble::FilterMode::Bilinear);
    // The fog pass reads the camera's colour (the second temporary does not exist yet here).
    cmd->Blit(target, QzShaderIDs::MainTex3, fog, 0);
    // Pass 1 of the fog material takes its blend modes from these properties; here it draws
    // directly onto the camera's picture, so one temporary is enough.
    if (vl->vLLevel == VLLevel::middle) {
        fog->SetFloat(QzShaderIDs::SrcBlendMode, 1);
        fog->SetFloat(QzShaderIDs::DstBlendMode, 10);
        cmd->Blit(QzShaderIDs::MainTex3, target, fog, 1);
        cmd->ReleaseTemporaryRT(QzShaderIDs::MainTex3);
    } else {
        // A pass cannot read the texture it writes, so the picture alternates between the two
        // temporaries: fog pass 1 into the second, blur pass 0 back into the first, blur pass 1
        // onto the camera's picture.
        cmd->GetTemporaryRT(QzShaderIDs::MainTex4, b, Zemble::FilterMode::Bilinear);
        fog->SetFloat(QzShaderIDs::SrcBlendMode, 1);
        fog->SetFloat(QzShaderIDs::DstBlendMode, 0);
        cmd->Blit(QzShaderIDs::MainTex3, QzShaderIDs::MainTex4, fog, 1);
        cmd->Blit(QzShaderIDs::MainTex4, QzShaderIDs::MainTex3, blur, 0);
        cmd->Blit(QzShaderIDs::MainTex3, target, blur, 1);
        cmd->ReleaseTemporaryRT(QzShaderIDs::MainTex3);
        cmd->ReleaseTemporaryRT(QzShaderIDs::MainTex4);
    }
    // The buffer must be executed before it goes back to the pool, where another user may pick it
    // up.
    context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

} // namespace Vesk::Rendering::SRP
