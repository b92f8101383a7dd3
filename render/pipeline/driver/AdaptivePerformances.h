#pragma once
// Samples the frame rate and the CPU and GPU frame times once per frame (as a frame listener
// of the module scheduler) and feeds its adaptive controllers.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "render/pipeline/driver/DynamicResoluctionAdaptive.h"
#include "render/pipeline/driver/IAdaptivePerformance.h"
#include "render/pipeline/driver/PipelineFrameTimings.h"

namespace Vesk::Rendering::SRP {

class AdaptivePerformances {
public:
    static inline int32_t frameCount = 0;
    static inline float totalTime = 0.0f;
    // The average frame rate since the sampler started (neither value is reset).
    static inline int32_t fps = 0;
    static inline float cpuFrameTime = 0.0f;
    static inline float gpuFrameTime = 0.0f;

    // Made and initialised on first use.
    static AdaptivePerformances& Instance();
    // A new, uninitialised object and the statics back to 0 (tests, restart).
    static void ResetInstance();

    void Initialize();
    void Dispose();
    bool isInitialized() const { return isInitialized_; }
    void Update(float deltaTime);

    float elapsed = 0.0f;
    std::unique_ptr<DynamicResoluctionAdaptive> dynamicResolution;
    std::vector<IAdaptivePerformance*> performances;

private:
    bool isInitialized_ = false;
    std::function<void()> removeListener_;
    std::array<FrameTimingRecord, 3> frameTimings_{};
};

} // namespace Vesk::Rendering::SRP
