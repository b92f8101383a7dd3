#pragma once
// Height fog with sun shafts over the main camera's image just before post-processing: drawn
// at reduced size with the volume-light object's fog material, blurred at the high level, and
// composited onto the intermediate colour texture.
#include "platform/engine/core/Ref.h"
#include "render/environment/sky/QzVolumLightObject.h"
#include "render/pipeline/frame/IFeature.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP {

class VolumLight : public IFeature {
public:
    explicit VolumLight(Environment::QzVolumLightObject* volumLightObject) : volumLightObject(volumLightObject) {}

    void Execute(PassEvent passEvent, PipelineContext& context) override;
    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::DepthMap; }

    Zemble::Ref<Environment::QzVolumLightObject> volumLightObject;
    // Size of the fog textures when the pipeline has no environment feature settings.
    RtDimensionSize rtSize = RtDimensionSize::Percent50;
};

} // namespace Vesk::Rendering::SRP
