#pragma once
// Volume settings of the screen-space ambient occlusion; `mode` is the resolution percentage.
#include "platform/engine/math/Color.h"
#include "platform/engine/render/VolumeComponent.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP {

// Declared beside the settings; no parameter uses it.
enum class AmbientOcclusionMode : int32_t { ScalableAmbientObscurance = 0, MultiScaleVolumetricObscurance = 1 };
using RtDimensionSizeParameter = Zemble::EnumParameter<RtDimensionSize>;

class AmbientOcclusion : public Zemble::VolumeComponent {
public:
    AmbientOcclusion() { Register({&openSSAO, &mode, &radius, &quaility, &intensity, &color}); }

    Zemble::BoolParameter openSSAO{false};
    RtDimensionSizeParameter mode{RtDimensionSize::Full};
    Zemble::FloatParameter radius{0.25f};
    Zemble::ClampedIntParameter quaility{4, 1, 12};
    Zemble::ClampedFloatParameter intensity{0.25f, 0.0f, 1.0f};
    Zemble::ColorParameter color{Zemble::Color(0, 0, 0, 1)};
};

} // namespace Vesk::Rendering::SRP
