#pragma once
// The frame timings adaptive performance reads. The engine stand-in does not capture frame
// timings yet; this is the least seam: a source that answers the latest records (CPU time
// from the engine's unscaled frame time and no GPU time by default; tests and a port set
// their own).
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
    static void SetSource(Source source);

private:
    static inline FrameTimingRecord latest_{};
    static inline bool captured_ = false;
};

} // namespace Vesk::Rendering::SRP
