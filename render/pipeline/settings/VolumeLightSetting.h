#pragma once
// The switch and target sizes of one scene feature, held by the environment feature settings.
#include "render/pipeline/settings/BaseFeatureSetting.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP {

class VolumeLightSetting : public BaseFeatureSetting {
public:
    RtDimensionSize rtSize = RtDimensionSize::Percent50;
};

} // namespace Vesk::Rendering::SRP
