#pragma once
// Draws the "RoleOcclusion" passes of renderers in the RoleOcclusion rendering layer (characters
// shown through what hides them), opaque then transparent.
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class RoleOcclusion : public IFeature {
public:
    RoleOcclusion();

    std::vector<Zemble::ShaderTagId> shaderTagIdList;

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }
};

} // namespace Vesk::Rendering::SRP
