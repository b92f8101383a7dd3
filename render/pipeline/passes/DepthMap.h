#pragma once
// Step 10: the main and scene cameras' depth map "_CameraDepthTexture", drawn before the
// opaques, copied after them from the intermediate depth (by a blit, or by a compute kernel
// into a persistent texture when culling runs on the GPU), and the optional early-Z pass.
#include <cstdint>
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/RenderTargetIdentifier.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Vesk::Rendering::SRP {

class DepthMap : public IExecute {
public:
    enum class DrawMode : int32_t { None = 0, PreDraw = 1, DelayBlit = 2 };

    static inline DepthMap* instance = nullptr;

    DepthMap();
    ~DepthMap() override;
    DepthMap(const DepthMap&) = delete;
    DepthMap& operator=(const DepthMap&) = delete;

    void Execute(ProcessStep step, PipelineContext& context) override;
    void SelectDrawMode(PipelineContext& context);
    AttributeFlag GetAttributeFlag(PipelineContext& context);
    void CopyDepthAfterOpaques(PipelineContext& context);
    static Zemble::RenderTargetIdentifier GetDepthMapIdentifier(PipelineContext& context);

    DrawMode drawMode() const { return drawMode_; }
    Zemble::RenderTexture* gpuDepthTexture() const { return gpuDepthTexture_.get(); }

    // The compute copy's kernel, registered under the default resources' compute shader.
    static constexpr const char* kCopyDepthShader = "Hidden/Vesk/CopyDepthCS";
    static void RegisterCopyDepthKernel();

private:
    static bool UsesComputeCopy(const PipelineContext& context);
    void DrawDepthPrepass(PipelineContext& context);
    void DrawEarlyZ(PipelineContext& context);
    void ComputeCopy(PipelineContext& context);
    void BlitCopy(PipelineContext& context);
    void ReleaseGpuTexture();

    std::vector<Zemble::ShaderTagId> depthOnlyTags_;
    DrawMode drawMode_ = DrawMode::DelayBlit;
    RenderTargetHandle depthTexture_;
    Zemble::Ref<Zemble::RenderTexture> gpuDepthTexture_;
};

} // namespace Vesk::Rendering::SRP
