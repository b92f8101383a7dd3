/*
 * Supplies the uber pass with a colour table, either the user's or one drawn from the other
 * grading settings. IsActive collects the four settings components and records in gradingSet_
 * which of them have an effect; Execute and Procedural rely on both, so it has to run first. A
 * user's table takes precedence and skips the procedural path. Either path binds its table
 * globally and passes parameters through UberData, where userLut tells the two apart.
 */
#include "render/pipeline/passes/post/ColorLutPost.h"

#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/passes/post/ColorLutConstantBuffer.h"
#include "render/pipeline/passes/post/PostUtility.h"

namespace Vesk::Rendering::SRP {

using CB = ColorLutConstantBuffer;

ColorLutPost::ColorLutPost(Zemble::VolumeStack& stack, UberData& data) :
      colorLookupComponent_(stack), whiteBalanceComponent_(stack), colorAdjustmentsComponent_(stack), tonemappingComponent_(stack), data_(data) { CB::Resolve(); }

ColorLutPost::~ColorLutPost() { ReleaseLut(); }

// An empty or dead handle skips the release. The handle and the identifier are cleared together,
// so Procedural finds no table and makes both anew.
void ColorLutPost::ReleaseLut() {
    if (Zemble::RenderTexture* lut = lutTexture_.get()) Zemble::RenderTexture::ReleaseTemporary(lut);
    lutTexture_ = nullptr;
    lutId_ = Zemble::RenderTargetIdentifier();
}

bool ColorLutPost::IsActive(PipelineContext& context) {
    if (!context.postProcessing || !context.postProcessing->HasPostProcessingFlag(context.isUICamera, PostProcessingFlag::ColorLut)) return false;
    colorLookup_ = colorLookupComponent_.get();
    whiteBalance_ = whiteBalanceComponent_.get();
    colorAdjustments_ = colorAdjustmentsComponent_.get();
    tonemapping_ = tonemappingComponent_.get();
    // Each effective component adds its bit, so white balance with colour adjustments gives 2 | 4
    // = 6. Zero means there is nothing to grade, and the step stays inactive.
    int32_t set = 0;
    if (colorLookup_->IsEffective()) set |= int32_t(GradingSet::ColorLookup);
    if (whiteBalance_->IsEffective()) set |= int32_t(GradingSet::WhiteBalance);
    if (colorAdjustments_->IsEffective()) set |= int32_t(GradingSet::ColorAdjustment);
    if (tonemapping_->IsEffective()) set |= int32_t(GradingSet::Tonemapping);
    gradingSet_ = GradingSet(set);
    return set != 0;
}

Zemble::Vector3 ColorLutPost::ColorBalanceToLMSCoeffs(float temperature, float tint) {
    // The CIE daylight locus around D65 moved by temperature and tint, as a von Kries scale in
    // the LMS (CAT02) cone space.
    const float t1 = temperature / 65.0f, t2 = tint / 65.0f;
    // Negative temperatures move x twice as far as positive ones: -65 gives 0.41271 and +65 gives
    // 0.26271. With both inputs at 0, x and y land at about 0.3127 and 0.3290, and the returned
    // scales come out close to 1.
    const float x = 0.31271f - t1 * (t1 < 0.0f ? 0.1f : 0.05f);
    const float y = 2.87f * x - 3.0f * x * x - 0.27509507f + t2 * 0.05f;
    const float X = x / y, Y = 1.0f, Z = (1.0f - x - y) / y;
    const float L = 0.7328f * X + 0.4296f * Y - 0.1624f * Z;
    const float M = -0.7036f * X + 1.6975f * Y + 0.0061f * Z;
    const float S = 0.0030f * X + 0.0136f * Y + 0.9834f * Z;
    const Zemble::Vector3 d65(0.949237f, 1.03542f, 1.08728f);
    return Zemble::Vector3(d65.x / L, d65.y / M, d65.z / S);
}

void ColorLutPost::Execute(ProcessStep step, PipelineContext& context) {
    // The table is kept between cameras, so it is given back when the pipeline goes rather than
    // after a frame.
    if (step == ProcessStep::PipelineDispose) {
        ReleaseLut();
        return;
    }
    if (step != ProcessStep::CamerRender || !colorLookup_) return;
    if (Has(GradingSet::ColorLookup)) {
        Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PostPosing ColorLut");
        cmd->SetGlobalTexture(CB::colorLutTexture, Zemble::RenderTargetIdentifier(colorLookup_->texture.value().get()));
        PostUtility::ExecuteAndRelease(context, cmd);
        data_.colorLutEnabled = true;
        data_.userLut = true;
        // Texel size, last slice index and blend weight: 1/1024, 1/32, 31 and the contribution.
        data_.lutParams = Zemble::Vector4(1.0f / kLutWidth, 1.0f / kLutHeight, kLutHeight - 1, colorLookup_->contribution.value());
        return;
    }
    Procedural(context);
}

void ColorLutPost::Procedural(PipelineContext& context) {
    Zemble::Material* material = PostUtility::MaterialOf(context, &PipelineResources::PostShaders::colorLut);
    bool applied = false;
    const bool white = Has(GradingSet::WhiteBalance), adjust = Has(GradingSet::ColorAdjustment);
    // The mode has to be Neutral as well as the component effective; other modes get no keyword
    // here.
    const bool neutral = Has(GradingSet::Tonemapping) && tonemapping_->mode.value() == TonemappingMode::Neutral;
    if (material) {
        // The second and third values are half of 1/1024 and half of 1/32, which is half a texel
        // of the table in each direction. They are written out as numbers, so a change of
        // kLutHeight needs new ones here.
        material->SetVector(CB::lutParams, Zemble::Vector4(kLutHeight, 1.0f / 2048.0f, 1.0f / 64.0f, 32.0f / 31.0f));
        // Only what this frame leaves off is switched off: a keyword switched off and on again
        // would be given up and made again every frame.
        material->DisableKeyword("_COLOR_LOOKUP");
        if (!white) material->DisableKeyword("_WHITE_BALANCE");
        if (!adjust) material->DisableKeyword("_COLOR_ADJUSTMENT");
        if (!neutral) material->DisableKeyword("_TONEMAP_NEUTRAL");
    }
    if (white) {
        applied = true;
        if (material) {
            material->EnableKeyword("_WHITE_BALANCE");
            const Zemble::Vector3 lms = colorBalance_.Get(Zemble::Vector2(whiteBalance_->temperature.value(), whiteBalance_->tint.value()),
                                                           [](const Zemble::Vector2& v) { return ColorBalanceToLMSCoeffs(v.x, v.y); });
            material->SetVector(CB::colorBalance, Zemble::Vector4(lms.x, lms.y, lms.z, 0));
        }
    }
    if (adjust) {
        applied = true;
        if (material) {
            material->EnableKeyword("_COLOR_ADJUSTMENT");
            // Slider ranges become shader ranges: a hue shift of 180 is 0.5 of a turn, saturation
            // -100 becomes 0 and contrast 50 becomes 1.5.
            material->SetVector(CB::hueSatCon, Zemble::Vector4(colorAdjustments_->hueShift.value() / 360.0f, colorAdjustments_->saturation.value() / 100.0f + 1.0f,
                                                               colorAdjustments_->contrast.value() / 100.0f + 1.0f, 0));
            material->SetColor(CB::colorFilter, linearColorFilter_.Get(colorAdjustments_->colorFilter.value(), [](const Zemble::Color& c) { return c.linear(); }));
        }
    }
    if (neutral) {
        applied = true;
        if (material) {
            material->EnableKeyword("_TONEMAP_NEUTRAL");
            const Tonemapping& t = *tonemapping_;
            material->SetVector(CB::tonemapParams1, Zemble::Vector4(t.factorA.value(), t.factorB.value(), t.factorC.value(), t.factorD.value()));
            material->SetVector(CB::tonemapParams2, Zemble::Vector4(t.factorE.value(), t.factorF.value(), t.whiteLevel.value(), t.whiteClip.value()));
        }
    }

    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PostPosing ColorLut");
    // Every camera on this path renders the table again.
    if (seenGeneration_ != settingsGeneration_) {
        // Each step compares its own copy with the shared counter, so one step catching up doesn't
        // hide the request from the others.
        seenGeneration_ = settingsGeneration_;
        rebuildLut_ = true;
    }
    // The texture is kept from camera to camera (only its content is drawn again; a released
    // one is made again when bound), unless the device's choice of format changed.
    const Zemble::RenderTextureFormat format = RenderTextures::ResolveColorFormat(Zemble::RenderTextureFormat::RGB111110Float, false);
    // Released first, so that the null test below makes a table in the new format.
    if (lutTexture_ && lutTexture_->format() != format) ReleaseLut();
    if (rebuildLut_ || !lutTexture_) {
        if (!lutTexture_) {
            Zemble::RenderTexture* lut = Zemble::RenderTexture::GetTemporary(kLutWidth, kLutHeight, 0, format);
            lut->SetName("ProcedureColorLutTexture");
            lutTexture_ = lut;
            lutId_ = Zemble::RenderTargetIdentifier(lut);
        }
        cmd->SetGlobalTexture(CB::colorLutTexture, lutId_);
        // One full-screen pass whose input is the black texture, which the table's program does
        // not read: the table is never its own input, and the camera's matrices stay as they are.
        if (material) cmd->Blit(RenderTarget::IdentifierOf(blackId_, Zemble::Texture2D::blackTexture()), lutId_, material);
        PostUtility::ExecuteAndRelease(context, cmd);
        // The blit left the table as the render target, so the camera's own target is set again
        // for the passes that follow.
        if (RenderTarget::Instance) RenderTarget::Instance->SetRenderTarget(context);
    } else {
        Zemble::CommandBufferPool::Release(cmd);
    }
    if (applied) {
        data_.colorLutEnabled = true;
        data_.userLut = false;
        // Exposure isn't baked into the table but travels in the slot that holds the contribution
        // on the other path. One stop up gives 2, none gives 1 and one stop down gives 0.5.
        data_.lutParams = Zemble::Vector4(1.0f / kLutWidth, 1.0f / kLutHeight, kLutHeight - 1,
                                          exposureScale_.Get(colorAdjustments_->postExposure.value(), [](float ev) { return std::pow(2.0f, ev); }));
    }
}

} // namespace Vesk::Rendering::SRP
