/*
 * Registers the depth-of-field parameters with their defaults and limits; DepthOfFieldPost reads
 * mode to choose a path, and then the parameters of that path.
 */
#pragma once
// Volume settings of the depth of field: a Gaussian near/far ramp or the bokeh kernels.
#include "platform/engine/render/VolumeComponent.h"

namespace Vesk::Rendering::SRP {

enum class DepthOfFieldMode : int32_t { Off = 0, Gaussian = 1, Kernels = 2 };
// The value is added to the index of the small-kernel pass and also sets the largest radius, so
// the order here must match the order of the passes.
enum class KernelSize : int32_t { Small = 0, Medium = 1, Large = 2, VeryLarge = 3 };
using DepthOfFieldModeParameter = Zemble::EnumParameter<DepthOfFieldMode>;
using KernelSizeParameter = Zemble::EnumParameter<KernelSize>;

class DepthOfField : public Zemble::VolumeComponent {
public:
    DepthOfField() {
        Register({&mode, &gaussianStart, &gaussianEnd, &gaussianMaxRadius, &focusDistance, &aperture, &focalLength, &blurFactor, &kernelSize});
    }

    DepthOfFieldModeParameter mode{DepthOfFieldMode::Off};
    Zemble::MinFloatParameter gaussianStart{10.0f, 0.0f};
    Zemble::MinFloatParameter gaussianEnd{30.0f, 0.0f};
    Zemble::ClampedFloatParameter gaussianMaxRadius{1.0f, 0.5f, 1.5f};
    Zemble::MinFloatParameter focusDistance{0.1f, 0.1f};
    Zemble::ClampedFloatParameter aperture{1.0f, 0.05f, 32.0f};
    // Divided by 1000 before it is compared with focusDistance, so 50 becomes 0.05.
    Zemble::ClampedFloatParameter focalLength{1.0f, 1.0f, 300.0f};
    Zemble::ClampedFloatParameter blurFactor{0.0f, 0.0f, 3.0f};
    KernelSizeParameter kernelSize{KernelSize::Medium};
};

} // namespace Vesk::Rendering::SRP
