#pragma once
// Step 11: the opaques, the sky, the render modules' draws, the transparents (at a reduced
// resolution when the quality asks), with the pass events between them; also the default
// final blitter that writes the intermediate colour to the camera target.
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/passes/DepthMap.h"
#include "render/pipeline/frame/IBlit.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Vesk::Rendering::SRP {

class DrawPass : public IExecute, public IBlit {
public:
    explicit DrawPass(DepthMap* depthMap);
    void Execute(ProcessStep step, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext& context);
    void FinalBlit(PipelineContext& context, const Zemble::RenderTargetIdentifier& source) override;

    // Whether the main camera's transparents are drawn at a lower resolution.
    static bool UsesDownsampledTransparents(const PipelineContext& context);
    const std::vector<Zemble::ShaderTagId>& forwardTags() const { return forwardTags_; }
    const std::vector<Zemble::ShaderTagId>& sceneCameraTags() const { return sceneCameraTags_; }

private:
    void DrawOpaques(PipelineContext& context);
    void DrawSkybox(PipelineContext& context);
    void DrawTransparents(PipelineContext& context);
    void DrawDownsampledTransparents(PipelineContext& context);

    std::vector<Zemble::ShaderTagId> forwardTags_;
    std::vector<Zemble::ShaderTagId> sceneCameraTags_;
    std::vector<Zemble::ShaderTagId> overrideTags_;
    DepthMap* depthMap_;
    RenderTargetHandle transparentTexture_;
    RenderTargetHandle transparentDepthTexture_;
};

} // namespace Vesk::Rendering::SRP
