/*
 * Runs the per-frame sampling behind adaptive performance. Instance creates the shared object and
 * Initialize hooks Update into the module scheduler's frame listeners; Update then refreshes the
 * static frame counters and timings and passes them to each controller in performances.
 */
#include "render/pipeline/driver/AdaptivePerformances.h"

#include <cmath>

#include "platform/engine/core/Time.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/SystemInfos.h"

namespace Vesk::Rendering::SRP {

namespace {
AdaptivePerformances*& Shared() {
    static AdaptivePerformances* instance = nullptr;
    return instance;
}
} // namespace

AdaptivePerformances& AdaptivePerformances::Instance() {
    AdaptivePerformances*& shared = Shared();
    if (!shared) {
        shared = new AdaptivePerformances();  // lives for the process; ResetInstance replaces it
        shared->Initialize();
    }
    return *shared;
}

void AdaptivePerformances::ResetInstance() {
    AdaptivePerformances*& shared = Shared();
    // Dispose must come before the delete: the frame listener captures this and would otherwise be
    // left pointing at a freed object.
    if (shared) shared->Dispose();
    delete shared;
    shared = nullptr;
    frameCount = 0;
    totalTime = 0.0f;
    fps = 0;
    cpuFrameTime = gpuFrameTime = 0.0f;
}

void AdaptivePerformances::Initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    if (auto& add = PipelineModules::Get().addFrameListener) {
        removeListener_ = add([this] { Update(Zemble::Time::deltaTime()); });
    }
    // The second test keeps an Initialize after a Dispose from adding another controller, as
    // Dispose leaves the existing one in place.
    if (SystemInfos::SupportsDynamicResolution() && !dynamicResolution) {
        dynamicResolution = std::make_unique<DynamicResoluctionAdaptive>();
        performances.push_back(dynamicResolution.get());
    }
}

void AdaptivePerformances::Dispose() {
    if (!isInitialized_) return;
    isInitialized_ = false;
    if (removeListener_) removeListener_();
    removeListener_ = nullptr;
}

void AdaptivePerformances::Update(float deltaTime) {
    ++frameCount;
    elapsed += deltaTime;
    totalTime += deltaTime;
    // Stays at its earlier value until a full second has built up, then becomes a running average
    // rounded down: 90 frames over 2 seconds give 45.
    if (elapsed >= 1.0f) fps = int32_t(std::floor(float(frameCount) / elapsed));
    // Capture comes first, so the read below gets this frame's record and not the one before.
    PipelineFrameTimings::CaptureFrameTimings();
    const int read = PipelineFrameTimings::GetLatestTimings(std::span(frameTimings_.data(), 2));
    if (read > 0) {
        cpuFrameTime = float(frameTimings_[0].cpuFrameTime);
        gpuFrameTime = float(frameTimings_[0].gpuFrameTime);
    }
    for (size_t i = 0; i < performances.size(); ++i) {
        performances[i]->Update(totalTime, deltaTime, fps, cpuFrameTime, gpuFrameTime);
    }
}

} // namespace Vesk::Rendering::SRP
