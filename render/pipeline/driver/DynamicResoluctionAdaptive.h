#pragma once
// Lowers the dynamic-resolution scale while the GPU frame time stays too high and raises it
// again once the GPU time is low. A newly entered state acts first on the next frame.
#include "render/pipeline/driver/IAdaptivePerformance.h"

namespace Vesk::Rendering::SRP {

class DynamicResoluctionAdaptive : public IAdaptivePerformance {
public:
    enum class ScaleState : int32_t { Stability = 0, Warning = 1, ScaleDown = 2, ScaleUp = 3 };

    float scale = 1.0f;
    ScaleState state = ScaleState::Stability;
    float timer = 0.0f;

    void Update(float totalTime, float deltaTime, int32_t fps, float cpuFrameTime, float gpuFrameTime) override;
};

} // namespace Vesk::Rendering::SRP
