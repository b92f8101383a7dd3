#pragma once
// Draws the scene sun's disc with its material, fed the sun's direction, light colour and tint.
#include "platform/engine/core/Ref.h"
#include "render/environment/sky/QzSunObject.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class Sun : public IFeature {
public:
    explicit Sun(Environment::QzSunObject* sunObject) : sunObject(sunObject) {}

    void Execute(PassEvent passEvent, PipelineContext& context) override;
    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::DepthMap; }

    Zemble::Ref<Environment::QzSunObject> sunObject;
};

} // namespace Vesk::Rendering::SRP
