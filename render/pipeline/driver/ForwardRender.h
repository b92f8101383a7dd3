#pragma once
// Owns the pipeline's context and its fixed, ordered list of twelve steps, and drives them
// through the frame: once at its start, three times per camera, once at its end, and once
// when the pipeline is disposed.
#include <memory>
#include <string>
#include <vector>

#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/passes/DepthMap.h"
#include "render/pipeline/passes/DrawPass.h"
#include "render/pipeline/passes/EarlyDrawPass.h"
#include "render/pipeline/passes/ForwardLight.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/passes/MainShadowmap.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/passes/post/PostProcessing.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/passes/ShaderConstants.h"

namespace Zemble {
class Camera;
class RenderContext;
}

namespace Vesk::Rendering::SRP {

class VeskRenderPipelineAsset;

class ForwardRender {
public:
    struct StepEntry {
        IExecute* step = nullptr;
        std::string name;  // the profiling sample name
    };

    explicit ForwardRender(VeskRenderPipelineAsset* asset);
    ~ForwardRender();
    ForwardRender(const ForwardRender&) = delete;
    ForwardRender& operator=(const ForwardRender&) = delete;

    void BeginFrame(Zemble::RenderContext& renderContext, const std::vector<Zemble::Camera*>& cameras);
    void BeginCamera(Zemble::Camera* camera);
    void RenderCamera(Zemble::Camera* camera);
    void EndCamera(Zemble::Camera* camera);
    void EndFrame();
    void Dispose();
    // After a step of this camera failed: its target states are dropped and its camera fields
    // cleared, so the next camera starts as after a camera that ended.
    void AbandonCamera();

    PipelineContext& context() { return *context_; }
    const std::vector<StepEntry>& steps() const { return steps_; }
    const std::vector<AttributeFlag>& cameraAttributeFlags() const { return cameraAttributeFlags_; }
    // The step running now, for the frame's error log ("" between steps).
    const std::string& currentStepName() const;

    // What a frame writes, so that a camera rendered by hand inside it leaves it as it was.
    struct FrameSnapshot {
        Cameras::FrameState cameras;
        std::vector<AttributeFlag> cameraAttributeFlags;
        Zemble::RenderContext* renderContext = nullptr;
        Zemble::Ref<Zemble::Camera> camera;
        int32_t cameraIndex = -1;
        CameraTag cameraTag = CameraTag::Untagged;
        std::vector<Zemble::VisibleLight> visibleLights;
        int32_t mainLightIndex = -1;
        int32_t additionalLightCount = 0;
        Zemble::CullingResults cullingResults;
        CameraCalcedFlag calculatedFlags = CameraCalcedFlag::None;
        AttributeFlag remainingAttributeFlags = AttributeFlag::None;
        AttributeFlag laterAttributeFlags = AttributeFlag::None;
        AttributeFlag attributeFlags = AttributeFlag::None;
        Zemble::Ref<Zemble::RenderTexture> hiZTexture;
        Zemble::Matrix4x4 hiZViewProjection = Zemble::Matrix4x4::identity;
        const std::string* currentStep = nullptr;
    };
    void Save(FrameSnapshot& snapshot);
    void Restore(FrameSnapshot& snapshot);

private:
    void RunSteps(ProcessStep step);
    void SetCameraFields(Zemble::Camera* camera);

    std::unique_ptr<PipelineContext> context_;
    std::vector<StepEntry> steps_;
    std::vector<AttributeFlag> cameraAttributeFlags_;
    std::vector<std::unique_ptr<IExecute>> registrySteps_;
    ShaderConstants shaderConstants_;
    RenderTarget renderTarget_;
    ForwardLight forwardLight_;
    MainShadowmap mainShadowmap_;
    EarlyDrawPass earlyDrawPass_;
    DepthMap depthMap_;
    DrawPass drawPass_;
    PostProcessing postProcessing_;
    const std::string* currentStep_ = nullptr;
    size_t cameraTargetDepth_ = 0;  // the target's state depth when the camera began
};

using StepEntry = ForwardRender::StepEntry;

} // namespace Vesk::Rendering::SRP
