#pragma once
// An asset-defined full-screen material pass: either into a named texture that later shaders
// of the frame read (GenerateRT) or over the intermediate colour texture, the frame going on
// in the other one (ProcessIRT).
#include <cstdint>
#include <string>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "render/environment/features/BaseScriptableRender.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Vesk::Rendering::SRP {

class ScriptableRenderFeature : public BaseScriptableRender {
public:
    enum class RenderType : int32_t { GenerateRT = 0, ProcessIRT = 1 };

    RenderType renderType = RenderType::GenerateRT;
    Zemble::Ref<Zemble::Material> material;
    std::string passName = "Forward";
    std::string cmdName = "ScriptableRenderFeature";
    std::string renderTextureName = "ScriptableRenderFeatureRT";
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;
    // Stored with the asset; the pass draws in the pipeline's colour format.
    ColorRtForamt colorRtForamt = ColorRtForamt::RGB565;
    RenderTargetHandle rtHandle;
    int32_t passIndex = 0;

    // Only while dirty and with a material: the texture id and the pass (-1 when absent).
    void Setup() override;

    using BaseScriptableRender::Execute;
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return attributeFlag | AttributeFlag::Intermediate; }

    void GenerateRT(PipelineContext& context);
    void ProcessIRT(PipelineContext& context);
};

} // namespace Vesk::Rendering::SRP
