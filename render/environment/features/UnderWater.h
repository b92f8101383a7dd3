#pragma once
// The underwater look as one full-screen material over the camera picture, written into the
// other intermediate colour texture (cleared first).
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class UnderWater : public IFeature {
public:
    explicit UnderWater(Zemble::Material* material) : material(material) {}

    Zemble::Ref<Zemble::Material> material;

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::DepthMap; }
};

} // namespace Vesk::Rendering::SRP
