#pragma once
// A controller that adapts the pipeline to the frame rate and frame times, updated once per frame.
#include <cstdint>

namespace Vesk::Rendering::SRP {

class IAdaptivePerformance {
public:
    virtual ~IAdaptivePerformance() = default;
    virtual void Update(float totalTime, float deltaTime, int32_t fps, float cpuFrameTime, float gpuFrameTime) = 0;
};

} // namespace Vesk::Rendering::SRP
