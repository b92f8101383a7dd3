/*
 * Keeps the latest frame timings in a static array that CaptureFrameTimings fills and
 * GetLatestTimings copies out, so a caller captures first and reads afterwards. Each capture
 * overwrites what the one before it left.
 */
#include "render/pipeline/driver/PipelineFrameTimings.h"

#include <algorithm>

#include "platform/engine/render/FrameTimings.h"

namespace Vesk::Rendering::SRP {

namespace {
PipelineFrameTimings::Source& CurrentSource() {
    // Allocated once and not deleted, so the source stays usable while other statics are destroyed
    // at exit.
    static auto* source = new PipelineFrameTimings::Source();
    return *source;
}
} // namespace

void PipelineFrameTimings::SetSource(Source source) {
    CurrentSource() = std::move(source);
    // Timings from the former source must not be read as the new one's.
    count_ = 0;
}

void PipelineFrameTimings::CaptureFrameTimings() {
    if (const Source& source = CurrentSource()) {
        latest_[0] = source();
        count_ = 1;
        return;
    }
    // The engine records a frame when it ends, so the first capture finds none.
    std::array<Zemble::FrameTiming, kKept> frames{};
    Zemble::FrameTimings::Capture();
    count_ = Zemble::FrameTimings::GetLatest(std::span<Zemble::FrameTiming>(frames));
    for (size_t i = 0; i < count_; ++i) latest_[i] = {frames[i].cpuFrameTime, frames[i].gpuFrameTime};
}

int PipelineFrameTimings::GetLatestTimings(std::span<FrameTimingRecord> records) {
    // With 4 slots and 1 capture, n is 1 and the other 3 slots keep their contents.
    const size_t n = std::min(records.size(), count_);
    for (size_t i = 0; i < n; ++i) records[i] = latest_[i];
    return static_cast<int>(n);
}

} // namespace Vesk::Rendering::SRP
