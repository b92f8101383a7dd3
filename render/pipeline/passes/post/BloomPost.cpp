/*
 * Records the bloom passes and hands their result to the uber pass through the shared UberData.
 * IsActive picks up the volume settings that Execute then reads, so it has to run first. Execute
 * prefilters the camera picture into level 0, walks down the pyramid, then walks back up,
 * combining each level with the one below it. The finished level 0 of the up chain stays
 * allocated, because its id is what UberData carries.
 */
#include "render/pipeline/passes/post/BloomPost.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/math/Mathf.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/passes/post/BloomConstantBuffer.h"
#include "render/pipeline/passes/post/PostUtility.h"

namespace Vesk::Rendering::SRP {

using Zemble::RenderTargetIdentifier;

BloomPost::BloomPost(Zemble::VolumeStack& stack, UberData& data) : bloom_(stack), data_(data) {
    BloomConstantBuffer::Resolve();
    for (size_t i = 0; i < upTargets_.size(); ++i) {
        upTargets_[i] = RenderTargetIdentifier(BloomConstantBuffer::mipUp[i]);
        downTargets_[i] = RenderTargetIdentifier(BloomConstantBuffer::mipDown[i]);
    }
}

bool BloomPost::IsActive(PipelineContext& context) {
    if (!context.postProcessing || !context.postProcessing->HasPostProcessingFlag(context.isUICamera, PostProcessingFlag::Bloom)) return false;
    // Kept for Execute, which does nothing while this pointer is null.
    settings_ = bloom_.get();
    return settings_->intensity.value() > 0.0f;
}

void BloomPost::GetPyramid(int32_t cameraWidth, int32_t cameraHeight, int32_t prefilterPercent, int32_t pyramidSize, int32_t& width,
                           int32_t& height, int32_t& iterations) {
    // The product is formed in 64 bits so that it can't overflow before the division. 1920 x 1080
    // at 50 percent gives 960 x 540, halved to a start size of 480 x 270.
    width = int32_t(int64_t(cameraWidth) * prefilterPercent / 100) / 2;
    height = int32_t(int64_t(cameraHeight) * prefilterPercent / 100) / 2;
    // A tiny camera or prefilter size still gets one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int32_t maxIterations = std::clamp(pyramidSize, 1, BloomConstantBuffer::maxPyramidLevels);
    // The longer side sets the depth: 480 gives log2 = 8.9, less 1 and floored = 7 levels. A
    // pyramidSize of 5 then limits it to 5, and a tiny size still gets one level.
    const int32_t levels = int32_t(std::floor(std::log2(float(std::max(width, height))) - 1.0f));
    iterations = std::clamp(levels, 1, maxIterations);
}

Zemble::Vector4 BloomPost::LensDirtFit(float screenWidth, float screenHeight, float dirtWidth, float dirtHeight) {
    Zemble::Vector4 fit(1, 1, 0, 0);
    if (screenHeight <= 0 || dirtHeight <= 0) return fit;
    // A screen narrower than the dirt texture shows its full height and a centred part of its
    // width; a wider one does the reverse. For a 16:9 screen and a square texture, s = 1.78 and d
    // = 1, so y scales by 0.5625 with an offset of 0.21875.
    const float s = screenWidth / screenHeight, d = dirtWidth / dirtHeight;
    if (s < d) {
        fit.x = s / d;
        fit.z = (1.0f - s / d) * 0.5f;
    } else if (s > d) {
        fit.y = d / s;
        fit.w = (1.0f - d / s) * 0.5f;
    }
    return fit;
}

void BloomPost::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender || !settings_ || !context.postProcessing.get()) return;
    const PipelinePostProcessingSetting& setting = *context.postProcessing.get();
    int32_t w = 0, h = 0, iterations = 1;
    GetPyramid(Cameras::renderWidth, Cameras::renderHeight, int32_t(setting.bloomPrefilterSize), setting.bloomPyramidSize, w, h, iterations);

    Zemble::Material* material = PostUtility::MaterialOf(context, &PipelineResources::PostShaders::bloom);
    if (material) {
        const float threshold = linearThreshold_.Get(settings_->threshold.value(), Zemble::Mathf::GammaToLinearSpace);
        const float scatter = Zemble::Mathf::Lerp(0.05f, 0.95f, settings_->scatter.value());
        // The fourth value is half the linear threshold: the default 0.9 becomes about 0.787 in
        // linear space, so about 0.39 goes along with it.
        material->SetVector(BloomConstantBuffer::params, Zemble::Vector4(scatter, settings_->clamp.value(), threshold, threshold * 0.5f));
        if (settings_->useBloomMask.value()) {
            material->EnableKeyword("_BLOOM_MASK");
            material->SetFloat(BloomConstantBuffer::bloomMaskFactor, settings_->bloomMaskFactor.value());
        } else {
            material->DisableKeyword("_BLOOM_MASK");
        }
    }
    const Zemble::RenderTextureFormat format = RenderTextures::ResolveColorFormat(Zemble::RenderTextureFormat::RGB111110Float, false);
    const auto& down = BloomConstantBuffer::mipDown;
    const auto& up = BloomConstantBuffer::mipUp;
    const auto& downTarget = downTargets_;
    const auto& upTarget = upTargets_;

    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PostPosing Bloom");
    cmd->GetTemporaryRT(down[0], w, h, 0, Zemble::FilterMode::Bilinear, format);
    cmd->GetTemporaryRT(up[0], w, h, 0, Zemble::FilterMode::Bilinear, format);
    cmd->Blit(PostUtility::ActiveColor(), downTarget[0], material, 0);

    const Zemble::RuntimePlatform platform = Zemble::Application::platform();
    // Phones take the single pass per level whatever the setting says. Elsewhere two passes go
    // through the up target of the same size, which is free until the way back up.
    const bool singlePass = setting.optimizeBloom || platform == Zemble::RuntimePlatform::IPhonePlayer ||
                            platform == Zemble::RuntimePlatform::Android;
    const RenderTargetIdentifier* previous = &downTarget[0];
    for (int32_t i = 1; i < iterations; ++i) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        cmd->GetTemporaryRT(up[size_t(i)], w, h, 0, Zemble::FilterMode::Bilinear, format);
        cmd->GetTemporaryRT(down[size_t(i)], w, h, 0, Zemble::FilterMode::Bilinear, format);
        if (singlePass) {
            cmd->Blit(*previous, downTarget[size_t(i)], material, 4);
        } else {
            cmd->Blit(*previous, upTarget[size_t(i)], material, 1);
            cmd->Blit(upTarget[size_t(i)], downTarget[size_t(i)], material, 2);
        }
        previous = &downTarget[size_t(i)];
    }
    const RenderBufferAction upAction = RenderBufferAction::ColorDontLoad();
    for (int32_t i = iterations - 2; i >= 0; --i) {
        // The deepest level has no up-sampled picture, so its down target starts the chain. With 3
        // levels, i = 1 reads down 2, and i = 0 reads the up 1 just written.
        const RenderTargetIdentifier& lowMip = i == iterations - 2 ? downTarget[size_t(i + 1)] : upTarget[size_t(i + 1)];
        cmd->SetGlobalTexture(BloomConstantBuffer::mainTexLowMip, lowMip);
        RenderTarget::SetCommandRenderTarget(*cmd, upTarget[size_t(i)], upAction);
        cmd->Blit(downTarget[size_t(i)], upTarget[size_t(i)], material, 3);
    }
    // One level has no up-sample pass: the prefiltered picture is the result.
    if (iterations == 1) cmd->CopyTexture(downTarget[0], upTarget[0]);
    for (int32_t i = 0; i < iterations; ++i) {
        cmd->ReleaseTemporaryRT(down[size_t(i)]);
        // Level 0 of the up chain is left out, as bloomTextureId below still names it for the uber
        // pass.
        if (i > 0) cmd->ReleaseTemporaryRT(up[size_t(i)]);
    }
    PostUtility::ExecuteAndRelease(context, cmd);

    data_.bloomEnabled = true;
    const Zemble::Color tint = linearTint_.Get(settings_->tint.value(), [](const Zemble::Color& c) { return c.linear(); });
    data_.bloomParams = Zemble::Vector4(settings_->intensity.value(), tint.r, tint.g, tint.b);
    data_.bloomTextureId = up[0];
    Zemble::Texture* dirt = settings_->dirtTexture.value().get();
    // Without a dirt texture the black one is passed on with a neutral scale and offset, so the
    // uber data names a texture either way.
    data_.lensDirtTexture = dirt ? dirt : Zemble::Texture2D::blackTexture();
    data_.lensDirtIntensity = settings_->dirtIntensity.value();
    data_.lensDirtParams = dirt && dirt->height() > 0 ? LensDirtFit(float(Cameras::renderWidth), float(Cameras::renderHeight),
                                                                   float(dirt->width()), float(dirt->height()))
                                                      : Zemble::Vector4(1, 1, 0, 0);
}

} // namespace Vesk::Rendering::SRP
