#pragma once
// The frame timings adaptive performance reads: the engine's own records of finished frames
// (CPU time from the clock, GPU time from the device's executed work). A source set here
// answers in their place (a port with its own timer queries).
#include <array>
#include <functional>
#include <span>

namespace Vesk::Rendering::SRP {

struct FrameTimingRecord {
    double cpuFrameTime = 0.0;  // milliseconds
    double gpuFrameTime = 0.0;  // milliseconds
};

class PipelineFrameTimings {
public:
    using Source = std::function<FrameTimingRecord()>;
    static void CaptureFrameTimings();
    // Fills at most records.size() of the latest captures, newest first; answers how many.
    static int GetLatestTimings(std::span<FrameTimingRecord> records);
    // An empty source goes back to the engine's records.
    static void SetSource(Source source);

private:
    static constexpr size_t kKept = 8;
    static inline std::array<FrameTimingRecord, kKept> latest_{};
    static inline size_t count_ = 0;
};

} // namespace Vesk::Rendering::SRP
