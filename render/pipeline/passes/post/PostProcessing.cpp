/*
 * Owns the effects and the uber pass and runs them for one camera at a time. GetAttributeFlag
 * blends the volumes and asks the active effects what they need; Execute blends again, lets each
 * effect that is active and switched on do its work, and ends with the uber pass. The effects
 * report through the stack and the shared UberData, so both have to be refreshed before the effect
 * loop.
 */
#include "render/pipeline/passes/post/PostProcessing.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/VolumeManager.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "render/pipeline/passes/post/AmbientOcclusionPost.h"
#include "render/pipeline/passes/post/AntiAliasingPost.h"
#include "render/pipeline/passes/post/BloomPost.h"
#include "render/pipeline/passes/post/ColorLutPost.h"
#include "render/pipeline/passes/post/DepthOfFieldPost.h"
#include "render/pipeline/passes/post/DistortionPost.h"
#include "render/pipeline/passes/post/UberPost.h"

namespace Vesk::Rendering::SRP {

// The order of this list is the order of execution. Effects given uberData_ keep working on this
// one instance, which uber_ also receives.
PostProcessing::PostProcessing() {
    effects_.push_back(std::make_unique<DepthOfFieldPost>(stack_));
    effects_.push_back(std::make_unique<AmbientOcclusionPost>(stack_));
    effects_.push_back(std::make_unique<ColorLutPost>(stack_, uberData_));
    effects_.push_back(std::make_unique<BloomPost>(stack_, uberData_));
    effects_.push_back(std::make_unique<DistortionPost>(stack_, uberData_));
    effects_.push_back(std::make_unique<AntiAliasingPost>(stack_));
    uber_ = std::make_unique<UberPost>(uberData_);
}

// Defined here because the header only forward-declares UberPost, and unique_ptr needs the full
// type to delete it.
PostProcessing::~PostProcessing() = default;

Zemble::Camera* PostProcessing::VolumeCamera(const PipelineContext& context) {
    return context.isSceneCamera ? Cameras::GetMainCamera() : context.camera.get();
}

Zemble::Volume* PostProcessing::ActiveVolume(Zemble::Camera* camera) {
    if (!camera || !camera->gameObject()) return nullptr;
    Zemble::Volume* volume = camera->gameObject()->GetComponent<Zemble::Volume>();
    return volume && volume->isActiveAndEnabled() ? volume : nullptr;
}

// Dereferences the camera and its game object without a test, so callers must have a valid camera.
// Layer 5 becomes the mask 32; a layer outside 0 to 31 becomes 0.
void PostProcessing::UpdateVolumes(Zemble::Camera* camera) {
    const int layer = camera->gameObject()->layer();
    Zemble::VolumeManager::Update(stack_, camera->transform(), layer >= 0 && layer < 32 ? 1 << layer : 0);
}

bool PostProcessing::IsPostProcessingActive(PipelineContext& context) {
    if (!context.postProcessing || !context.postProcessing->HasPostProcessing(context.isUICamera)) return false;
    return ActiveVolume(VolumeCamera(context)) != nullptr;
}

bool PostProcessing::Switched(const PipelineContext& context, PostProcessingFlag flag) const {
    const PipelineQualityManager& quality = PipelineQualityManager::Instance();
    return context.isUICamera ? quality.IsUIPostProcessingEnabled(flag) : quality.IsPostProcessingEnabled(flag);
}

void PostProcessing::Execute(ProcessStep step, PipelineContext& context) {
    // Other steps reach every effect, active or not, and skip both pass events.
    if (step != ProcessStep::CamerRender) {
        for (auto& effect : effects_) effect->Execute(step, context);
        uber_->Execute(step, context);
        return;
    }
    Features::Instance().Execute(PassEvent::BeforeRenderingPostProcessing, context);
    if (IsPostProcessingActive(context)) {
        // Must come before the effects: DistortionPost, for one, only ever turns its flag on, so a
        // leftover value would carry over from the previous camera.
        uberData_.Clear();
        // The scene camera takes the main camera's volume but blends at its own place.
        UpdateVolumes(context.camera.get());
        for (auto& effect : effects_) {
            // IsActive goes first because an effect may cache its settings there, as
            // DistortionPost does, for the Execute that follows.
            if (effect->IsActive(context) && Switched(context, effect->GetPostFlag())) effect->Execute(step, context);
        }
        uber_->Execute(step, context);
    }
    Features::Instance().Execute(PassEvent::AfterRenderingPostProcessing, context);
}

AttributeFlag PostProcessing::GetAttributeFlag(PipelineContext& context) {
    Zemble::Camera* camera = VolumeCamera(context);
    if (!ActiveVolume(camera)) return AttributeFlag::None;
    // The activity tests below read the blended stack, so it has to be current for this camera
    // first. ActiveVolume has already ruled out a null camera or game object.
    UpdateVolumes(camera);
    AttributeFlag flags = AttributeFlag::None;
    for (auto& effect : effects_) {
        if (effect->IsActive(context)) flags |= effect->GetAttributeFlag(context);
    }
    return flags;
}

} // namespace Vesk::Rendering::SRP
