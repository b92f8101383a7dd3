/*
 * Drives a fixed list of render steps through the phases of a frame and keeps the shared
 * PipelineContext consistent between them. BeginFrame applies the settings and collects one set of
 * attribute flags per camera; the cameras must then be begun in the same order, because the flags
 * are found by camera index. Steps work on the one context, and some also hold pointers to each
 * other. AbandonCamera cleans up after a camera whose step failed, while Save and Restore bracket
 * a render nested inside a frame.
 */
#include "render/pipeline/driver/ForwardRender.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/PipelineTypeName.h"
#include "render/pipeline/frame/Profilings.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"

namespace Vesk::Rendering::SRP {

namespace {
// currentStepName returns a reference, so its answer between steps must be a string that outlives
// the call.
const std::string kNoStep;

// The HUD, the registries and the culling module are process-wide and may be replaced (restart,
// tests): their steps look them up at each call.
class ExecutersStep : public IExecute {
public:
    void Execute(ProcessStep step, PipelineContext& context) override { Executers::Instance().Execute(step, context); }
};
class FeaturesStep : public IExecute {
public:
    void Execute(ProcessStep step, PipelineContext& context) override { Features::Instance().Execute(step, context); }
};
class HUDDrawStep : public IExecute {
public:
    void Execute(ProcessStep step, PipelineContext& context) override {
        // With no HUD installed the step does nothing.
        if (IExecute* hud = PipelineModules::Get().hudDraw) hud->Execute(step, context);
    }
};
class CullingsStep : public IExecute {
public:
    void Execute(ProcessStep step, PipelineContext& context) override {
        if (IExecute* cullings = PipelineModules::Get().cullings) cullings->Execute(step, context);
    }
};
} // namespace

// The order of steps_ is the order of execution in every phase, disposal included. Its entries
// hold raw pointers to members and to the heap objects in registrySteps_, which are picked by
// index, so the four pushes must keep their order. The passes given &renderTarget_ and &depthMap_
// are declared after those members, so they receive pointers to objects already built.
ForwardRender::ForwardRender(VeskRenderPipelineAsset* asset)
    : context_(std::make_unique<PipelineContext>(asset)),
      earlyDrawPass_(&renderTarget_),
      drawPass_(&depthMap_) {
    registrySteps_.push_back(std::make_unique<HUDDrawStep>());
    registrySteps_.push_back(std::make_unique<ExecutersStep>());
    registrySteps_.push_back(std::make_unique<FeaturesStep>());
    registrySteps_.push_back(std::make_unique<CullingsStep>());
    steps_ = {
        {registrySteps_[0].get(), "HUDDraw"},
        {registrySteps_[1].get(), "Executers"},
        {registrySteps_[2].get(), "Features"},
        {&shaderConstants_, PipelineTypeName::Of(shaderConstants_)},
        {&renderTarget_, PipelineTypeName::Of(renderTarget_)},
        {registrySteps_[3].get(), "Cullings"},
        {&forwardLight_, PipelineTypeName::Of(forwardLight_)},
        {&mainShadowmap_, PipelineTypeName::Of(mainShadowmap_)},
        {&earlyDrawPass_, PipelineTypeName::Of(earlyDrawPass_)},
        {&depthMap_, PipelineTypeName::Of(depthMap_)},
        {&drawPass_, PipelineTypeName::Of(drawPass_)},
        {&postProcessing_, PipelineTypeName::Of(postProcessing_)},
    };
    cameraAttributeFlags_.reserve(8);
}

ForwardRender::~ForwardRender() = default;

const std::string& ForwardRender::currentStepName() const { return currentStep_ ? *currentStep_ : kNoStep; }

void ForwardRender::RunSteps(ProcessStep step) {
    PipelineContext& ctx = *context_;
    for (const StepEntry& entry : steps_) {
        // Recorded before the step runs: if the step throws, the pointer stays on its name and the
        // error log can still ask which step failed. It points into steps_, which does not change
        // after construction.
        currentStep_ = &entry.name;
        Profilings::Begin(entry.name, ProfilingLevel::Level2);
        entry.step->Execute(step, ctx);
        Profilings::End(entry.name, ProfilingLevel::Level2);
    }
    currentStep_ = nullptr;
}

void ForwardRender::SetCameraFields(Zemble::Camera* camera) { context_->SetCamera(camera, Cameras::GetCameraTag(camera)); }

void ForwardRender::BeginFrame(Zemble::RenderContext& renderContext, const std::vector<Zemble::Camera*>& cameras) {
    PipelineContext& ctx = *context_;
    Cameras::SetCameras(cameras);
    ctx.ResetCameraIndex();
    if (ctx.asset) ctx.asset->ApplyTo(ctx);
    else ctx.ApplySettings();
    // Comes after the asset's settings, so whatever it changes replaces the asset's value.
    QualitySettingOverride::ApplyTo(ctx);
    ctx.renderContext = &renderContext;
    RunSteps(ProcessStep::MonitorRenderBegin);

    const PipelineModules& modules = PipelineModules::Get();
    cameraAttributeFlags_.clear();
    for (Zemble::Camera* camera : cameras) {
        // The modules are asked with the context alone, so the camera they answer for has to be in
        // it first.
        SetCameraFields(camera);
        AttributeFlag flags = postProcessing_.GetAttributeFlag(ctx);
        flags |= depthMap_.GetAttributeFlag(ctx);
        flags |= drawPass_.GetAttributeFlag(ctx);
        flags |= Features::Instance().GetAttributeFlag(ctx);
        flags |= PipelineModules::Ask(modules.cullingsAttributeFlag, ctx);
        flags |= PipelineModules::Ask(modules.effectsAttributeFlag, ctx);
        flags |= PipelineModules::Ask(modules.actorsAttributeFlag, ctx);
        // A request for either depth map implies Intermediate: a camera that asked for DepthMap
        // alone is stored as DepthMap and Intermediate together.
        if (HasFlag(flags, AttributeFlag::DepthMap) || HasFlag(flags, AttributeFlag::IncludeTransparentDepthMap)) {
            flags |= AttributeFlag::Intermediate;
        }
        cameraAttributeFlags_.push_back(flags);
    }
}

void ForwardRender::BeginCamera(Zemble::Camera* camera) {
    PipelineContext& ctx = *context_;
    ctx.ResetCamera();
    // Taken before any step of this camera runs, so AbandonCamera can trim the stack back to what
    // earlier work left on it.
    cameraTargetDepth_ = renderTarget_.stackDepth();
    SetCameraFields(camera);
    ++ctx.cameraIndex;
    Cameras::SetCurrentCamera(ctx);
    RunSteps(ProcessStep::CameraRenderBegin);
}

void ForwardRender::RenderCamera(Zemble::Camera* camera) {
    PipelineContext& ctx = *context_;
    if (ctx.renderContext && camera) {
        ctx.renderContext->SetupCameraProperties(camera);
    }
    // A camera that cannot be culled sees nothing: never the previous camera's results.
    ctx.cullingResults = RenderPipelineUtil::Cull(ctx, false);
    // With three cameras and index 1, own is entry 1, later is entry 2 and remaining is both
    // combined. For the last camera later stays None. An index past the end leaves all three None,
    // and a negative one counts as 0.
    const size_t index = ctx.cameraIndex < 0 ? 0 : size_t(ctx.cameraIndex);
    AttributeFlag own = AttributeFlag::None, remaining = AttributeFlag::None, later = AttributeFlag::None;
    for (size_t i = index; i < cameraAttributeFlags_.size(); ++i) {
        if (i == index) own = cameraAttributeFlags_[i];
        else later |= cameraAttributeFlags_[i];
        remaining |= cameraAttributeFlags_[i];
    }
    ctx.attributeFlags = own;
    ctx.remainingAttributeFlags = remaining;
    ctx.laterAttributeFlags = later;
    // The flags are stored in the context first, since this call and the next work from it, and
    // both must be done before the steps draw.
    MsaaControl::UpdateCurrentSamples(ctx);
    depthMap_.SelectDrawMode(ctx);
    RunSteps(ProcessStep::CamerRender);
    earlyDrawPass_.ReleaseCameraTarget(ctx);
}

void ForwardRender::EndCamera(Zemble::Camera*) { RunSteps(ProcessStep::CamerRenderEnd); }

void ForwardRender::AbandonCamera() {
    currentStep_ = nullptr;
    renderTarget_.TrimStates(cameraTargetDepth_);
    context_->cullingResults = {};
    context_->ResetCamera();
}

void ForwardRender::EndFrame() { RunSteps(ProcessStep::MonitorRenderEnd); }

void ForwardRender::Dispose() {
    PipelineContext& ctx = *context_;
    for (const StepEntry& entry : steps_) {
        currentStep_ = &entry.name;
        entry.step->Execute(ProcessStep::PipelineDispose, ctx);
    }
    currentStep_ = nullptr;
    // Materials go last, after each step has run its dispose phase.
    ctx.DestroyMaterials();
}

// Copies the state and leaves the context as it is, so a nested render starts from the outer
// frame's values. A field saved here needs its counterpart in Restore, or the nested render's
// value stays behind.
void ForwardRender::Save(FrameSnapshot& s) {
    const PipelineContext& c = *context_;
    Cameras::SaveFrame(s.cameras);
    s.cameraAttributeFlags.assign(cameraAttributeFlags_.begin(), cameraAttributeFlags_.end());
    s.renderContext = c.renderContext;
    s.camera = c.camera;
    s.cameraIndex = c.cameraIndex;
    s.cameraTag = c.cameraTag;
    s.visibleLights = c.visibleLights;
    s.mainLightIndex = c.mainLightIndex;
    s.additionalLightCount = c.additionalLightCount;
    s.cullingResults = c.cullingResults;
    s.calculatedFlags = c.calculatedFlags;
    s.remainingAttributeFlags = c.remainingAttributeFlags;
    s.laterAttributeFlags = c.laterAttributeFlags;
    s.attributeFlags = c.attributeFlags;
    s.hiZTexture = c.hiZTexture;
    s.hiZViewProjection = c.hiZViewProjection;
    s.currentStep = currentStep_;
}

// Swaps the vectors and moves the culling results instead of copying them. The snapshot afterwards
// holds the nested render's vectors, so it must be filled by Save again before another Restore.
void ForwardRender::Restore(FrameSnapshot& s) {
    PipelineContext& c = *context_;
    Cameras::RestoreFrame(s.cameras);
    cameraAttributeFlags_.swap(s.cameraAttributeFlags);
    c.renderContext = s.renderContext;
    // Puts back the saved tag instead of looking it up again, as SetCameraFields would.
    c.SetCamera(s.camera, s.cameraTag);
    c.cameraIndex = s.cameraIndex;
    c.visibleLights.swap(s.visibleLights);
    c.mainLightIndex = s.mainLightIndex;
    c.additionalLightCount = s.additionalLightCount;
    c.cullingResults = std::move(s.cullingResults);
    c.calculatedFlags = s.calculatedFlags;
    c.remainingAttributeFlags = s.remainingAttributeFlags;
    c.laterAttributeFlags = s.laterAttributeFlags;
    c.attributeFlags = s.attributeFlags;
    c.hiZTexture = s.hiZTexture;
    c.hiZViewProjection = s.hiZViewProjection;
    currentStep_ = s.currentStep;
}

} // namespace Vesk::Rendering::SRP
