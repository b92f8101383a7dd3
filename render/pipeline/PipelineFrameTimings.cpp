/*
 * Keeps the latest frame timing: CaptureFrameTimings takes it from the installed source, or from
 * the engine's frame time when there is none, and GetLatestTimings hands it out.
 */
#include "render/pipeline/PipelineFrameTimings.h"

#include "platform/engine/core/Time.h"

namespace Vesk::Rendering::SRP {

namespace {
PipelineFrameTimings::Source& CurrentSource() {
    static auto* source = new PipelineFrameTimings::Source();
    return *source;
}
} // namespace

void PipelineFrameTimings::SetSource(Source source) {
    CurrentSource() = std::move(source);
    // Drops the old source's record, so GetLatestTimings answers 0 until the next capture.
    captured_ = false;
}

void PipelineFrameTimings::CaptureFrameTimings() {
    const Source& source = CurrentSource();
    if (source) latest_ = source();
    else latest_ = FrameTimingRecord{double(Zemble::Time::unscaledDeltaTime()) * 1000.0, 0.0};
    captured_ = true;
}

int PipelineFrameTimings::GetLatestTimings(std::span<FrameTimingRecord> records) {
    if (!captured_ || records.empty()) return 0;
    records[0] = latest_;
    return 1;
}

} // namespace Vesk::Rendering::SRP
