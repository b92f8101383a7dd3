#pragma once
// Colour grading: provides the 1024 x 32 lookup table (32 slices of 32 x 32) as the global
// "_ColorLutTexture" for the uber pass, either the user's table or a procedural one made from
// the white balance, colour adjustments and tone mapping.
#include <cstdint>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/RenderTargetIdentifier.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/pipeline/passes/post/ColorAdjustments.h"
#include "render/pipeline/passes/post/ColorLookup.h"
#include "render/pipeline/passes/post/DerivedValue.h"
#include "render/pipeline/passes/post/IPost.h"
#include "render/pipeline/passes/post/StackComponent.h"
#include "render/pipeline/passes/post/Tonemapping.h"
#include "render/pipeline/passes/post/UberData.h"
#include "render/pipeline/passes/post/WhiteBalance.h"

namespace Zemble {
class RenderTexture;
}

namespace Vesk::Rendering::SRP {

class ColorLutPost : public IPost {
public:
    enum class GradingSet : int32_t { None = 0, ColorLookup = 1, WhiteBalance = 2, ColorAdjustment = 4, Tonemapping = 8 };
    static constexpr int32_t kLutHeight = 32;
    static constexpr int32_t kLutWidth = kLutHeight * kLutHeight;

    ColorLutPost(Zemble::VolumeStack& stack, UberData& data);
    ~ColorLutPost() override;

    bool IsActive(PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }
    PostProcessingFlag GetPostFlag() const override { return PostProcessingFlag::ColorLut; }
    void Execute(ProcessStep step, PipelineContext& context) override;
    // The scene-side post-effect helper asks for a new table.
    void ApplySetting() { rebuildLut_ = true; }
    // The same for every colour-grading step, for callers that hold no pipeline (the
    // camera's post-effect facade); each step takes it at its next execution.
    static void ApplySettingAll() { ++settingsGeneration_; }

    // The LMS white-balance coefficients of a temperature and tint (both -100 .. 100).
    static Zemble::Vector3 ColorBalanceToLMSCoeffs(float temperature, float tint);
    GradingSet gradingSet() const { return gradingSet_; }
    Zemble::RenderTexture* lutTexture() const { return lutTexture_.get(); }

private:
    bool Has(GradingSet bit) const { return (int32_t(gradingSet_) & int32_t(bit)) != 0; }
    void Procedural(PipelineContext& context);
    void ReleaseLut();

    StackComponent<ColorLookup> colorLookupComponent_;
    StackComponent<WhiteBalance> whiteBalanceComponent_;
    StackComponent<ColorAdjustments> colorAdjustmentsComponent_;
    StackComponent<Tonemapping> tonemappingComponent_;
    UberData& data_;
    ColorLookup* colorLookup_ = nullptr;
    WhiteBalance* whiteBalance_ = nullptr;
    ColorAdjustments* colorAdjustments_ = nullptr;
    Tonemapping* tonemapping_ = nullptr;
    GradingSet gradingSet_ = GradingSet::None;
    DerivedValue<Zemble::Vector2, Zemble::Vector3> colorBalance_;
    DerivedValue<Zemble::Color, Zemble::Color> linearColorFilter_;
    DerivedValue<float, float> exposureScale_;
    // By handle: the engine's teardown destroys every texture before the pipeline that holds
    // this step goes, and a texture destroyed behind its back is made again.
    Zemble::Ref<Zemble::RenderTexture> lutTexture_;
    Zemble::RenderTargetIdentifier lutId_;    // of lutTexture_, made with it
    Zemble::RenderTargetIdentifier blackId_;  // of the black texture the table is drawn from
    bool rebuildLut_ = true;
    static inline int settingsGeneration_ = 0;
    int seenGeneration_ = 0;
};

} // namespace Vesk::Rendering::SRP
