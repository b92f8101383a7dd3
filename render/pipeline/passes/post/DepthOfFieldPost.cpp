/*
 * Blurs the out-of-focus parts of the camera picture in place, by a Gaussian or a bokeh-kernel
 * path. IsActive fetches the settings that Execute needs, and Execute picks the path by mode. Both
 * paths copy the picture, work out a circle of confusion per pixel, blur at half size and
 * composite the result back into the active colour target. They share one material and one set of
 * texture ids, and release their temporaries in the same command buffer.
 */
#include "render/pipeline/passes/post/DepthOfFieldPost.h"

#include <algorithm>

#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/passes/post/DepthOfFieldConstantBuffer.h"
#include "render/pipeline/passes/post/PostUtility.h"

namespace Vesk::Rendering::SRP {

using Zemble::RenderTargetIdentifier;
using Zemble::RenderTextureFormat;
using CB = DepthOfFieldConstantBuffer;

namespace {
constexpr auto kBilinear = Zemble::FilterMode::Bilinear;
int P(DepthOfFieldPost::Pass pass) { return int(pass); }
} // namespace

DepthOfFieldPost::DepthOfFieldPost(Zemble::VolumeStack& stack)
    : depthOfField_(stack), supportsR16_(RenderTextures::SupportsRenderTextureFormat(RenderTextureFormat::R16)) {
    CB::Resolve();
}

bool DepthOfFieldPost::IsActive(PipelineContext& context) {
    if (!context.postProcessing || !context.postProcessing->HasPostProcessingFlag(context.isUICamera, PostProcessingFlag::DepthOfField)) return false;
    settings_ = depthOfField_.get();
    return settings_->mode.value() != DepthOfFieldMode::Off;
}

Zemble::Vector4 DepthOfFieldPost::GaussianCoCParams(const DepthOfField& s, int32_t width) {
    const float start = s.gaussianStart.value();
    // The radius grows with half the width, so the blur looks alike at different resolutions: 1920
    // gives 960/1080 = 0.89 at a maximum radius of 1. It is capped at 2, which 3840 with 1.5
    // (2.67) would exceed.
    const float radius = std::min(float(width / 2) / 1080.0f * s.gaussianMaxRadius.value(), 2.0f);
    // An end set before the start is raised to it, so start 40 with end 30 sends 40 for both.
    return Zemble::Vector4(start, std::max(start, s.gaussianEnd.value()), radius, 0);
}

Zemble::Vector4 DepthOfFieldPost::KernelCoCParams(const DepthOfField& s, int32_t width, int32_t height) {
    const float f = s.focalLength.value() / 1000.0f;
    const float p = std::max(s.focusDistance.value(), f);
    const float h = float(height), w = float(width);
    // The kernel size gives 6, 10, 14 or 18 pixels, here as a fraction of the height: Medium at
    // 1080 is 10/1080 = 0.0093. The 0.05 cap takes over on small targets, for VeryLarge below a
    // height of 360.
    const float maxRadius = std::min(0.05f, float(4 * int32_t(s.kernelSize.value()) + 6) / h);
    const float coeff = f * f / ((h / 1080.0f) * kFilmHeight * (p - f) * s.aperture.value() * 2.0f);
    return Zemble::Vector4(p, coeff, maxRadius, w > 0 ? h / w : 0.0f);
}

void DepthOfFieldPost::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender || !settings_) return;
    if (settings_->mode.value() == DepthOfFieldMode::Gaussian) Gaussian(context);
    else if (settings_->mode.value() == DepthOfFieldMode::Kernels) Kernels(context);
}

void DepthOfFieldPost::Gaussian(PipelineContext& context) {
    const int32_t W = Cameras::renderWidth, H = Cameras::renderHeight;
    const RenderTextureFormat coc = cocFormat();
    Zemble::Material* material = PostUtility::MaterialOf(context, &PipelineResources::PostShaders::depthOfField);
    if (material) material->SetVector(CB::cocParams, GaussianCoCParams(*settings_, W));
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PostPosing DepthOfField");
    cmd->GetTemporaryRT(CB::colorTexture, W, H, 0, kBilinear, RenderTextureFormat::RGB111110Float);
    cmd->GetTemporaryRT(CB::fullCoCTexture, W, H, 0, kBilinear, coc);
    cmd->GetTemporaryRT(CB::halfCoCTexture, W / 2, H / 2, 0, kBilinear, coc);
    cmd->GetTemporaryRT(CB::pingTexture, W / 2, H / 2, 0, kBilinear, RenderTextureFormat::RGB111110Float);
    cmd->GetTemporaryRT(CB::pongTexture, W / 2, H / 2, 0, kBilinear, RenderTextureFormat::RGB111110Float);
    const RenderTargetIdentifier& source = PostUtility::ActiveColor();
    const RenderTargetIdentifier color(CB::colorTexture), full(CB::fullCoCTexture), half(CB::halfCoCTexture), ping(CB::pingTexture),
        pong(CB::pongTexture);
    // The composite writes into the source, so the passes read from this copy and not from the
    // target being written.
    cmd->Blit(source, color);
    cmd->Blit(color, full, material, P(Pass::CoCCalculation));
    cmd->Blit(full, half);
    cmd->Blit(color, ping, material, P(Pass::FragPrefilter));
    // Horizontal first and vertical second, which ends in ping. No temporary of the blurTexture id
    // exists on this path, so ping is bound globally under that id for the composite.
    cmd->Blit(ping, pong, material, P(Pass::FragBlurH));
    cmd->Blit(pong, ping, material, P(Pass::FragBlurV));
    cmd->SetGlobalTexture(CB::blurTexture, ping);
    cmd->Blit(color, source, material, P(Pass::FragComposite));
    for (int32_t id : {CB::colorTexture, CB::fullCoCTexture, CB::halfCoCTexture, CB::pingTexture, CB::pongTexture}) cmd->ReleaseTemporaryRT(id);
    PostUtility::ExecuteAndRelease(context, cmd);
    // The blits changed the render target, so the camera's own is set again.
    if (RenderTarget::Instance) RenderTarget::Instance->SetRenderTarget(context);
}

void DepthOfFieldPost::Kernels(PipelineContext& context) {
    const int32_t W = Cameras::renderWidth, H = Cameras::renderHeight;
    const RenderTextureFormat coc = cocFormat();
    Zemble::Material* material = PostUtility::MaterialOf(context, &PipelineResources::PostShaders::depthOfField);
    if (material) material->SetVector(CB::newCoCParams, KernelCoCParams(*settings_, W, H));
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PostPosing DepthOfField");
    cmd->GetTemporaryRT(CB::colorTexture, W, H, 0, kBilinear, RenderTextureFormat::ARGB32);
    cmd->GetTemporaryRT(CB::fullCoCTexture, W, H, 0, kBilinear, coc);
    cmd->GetTemporaryRT(CB::pingTexture, W / 2, H / 2, 0, kBilinear, RenderTextureFormat::ARGB32);
    cmd->GetTemporaryRT(CB::pongTexture, W / 2, H / 2, 0, kBilinear, RenderTextureFormat::ARGB32);
    // Unlike on the Gaussian path, this id is a temporary of its own here. It holds the
    // prefiltered picture first and the final blur later.
    cmd->GetTemporaryRT(CB::blurTexture, W / 2, H / 2, 0, kBilinear, RenderTextureFormat::ARGB32);
    const RenderTargetIdentifier& source = PostUtility::ActiveColor();
    const RenderTargetIdentifier color(CB::colorTexture), full(CB::fullCoCTexture), ping(CB::pingTexture), pong(CB::pongTexture),
        blur(CB::blurTexture);
    cmd->Blit(source, color);
    cmd->Blit(color, full, material, P(Pass::FragCoCNew));
    cmd->Blit(color, blur, material, P(Pass::FragPrefilterNew));
    // KernelSize is an offset from the small-kernel pass: Medium adds 1, so the kernel passes have
    // to stay consecutive and in the enum's order.
    cmd->Blit(blur, pong, material, P(Pass::BokehSmallKernel) + int32_t(settings_->kernelSize.value()));
    const float blurFactor = settings_->blurFactor.value();
    const float aspect = H > 0 ? float(W) / float(H) : 1.0f;
    // The offset is recorded as a command between the blits, so the two passes of one material
    // each see their own direction. A material property set here would hold one value for both.
    cmd->SetGlobalVector(CB::offsets, Zemble::Vector4(0, blurFactor / 512.0f, 0, 0));
    cmd->Blit(pong, ping, material, P(Pass::AfterAOBlur));
    // Dividing by the aspect ratio keeps the step equally long on screen: at 16:9 and a factor of
    // 1, 0.0011 of the width equals 0.00195 of the height.
    cmd->SetGlobalVector(CB::offsets, Zemble::Vector4(blurFactor / aspect / 512.0f, 0, 0, 0));
    cmd->Blit(ping, pong, material, P(Pass::AfterAOBlur));
    cmd->Blit(pong, blur);
    cmd->Blit(color, source, material, P(Pass::FragCombineNew));
    for (int32_t id : {CB::colorTexture, CB::fullCoCTexture, CB::pingTexture, CB::pongTexture, CB::blurTexture}) cmd->ReleaseTemporaryRT(id);
    PostUtility::ExecuteAndRelease(context, cmd);
    if (RenderTarget::Instance) RenderTarget::Instance->SetRenderTarget(context);
}

} // namespace Vesk::Rendering::SRP
