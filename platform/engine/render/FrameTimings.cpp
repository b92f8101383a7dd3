/*
 * Adds up GPU seconds during a frame and, at its end, files a record in a short list, newest
 * first. Recording starts lazily: the first Capture, AddGpuTime or CurrentGpuSeconds hooks
 * EndFrame into the engine. GetLatest sees only the copy made by the last Capture, so its answers
 * do not shift as frames end.
 */
#include "platform/engine/render/FrameTimings.h"

#include <algorithm>
#include <deque>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"

namespace Zemble {
namespace {
struct State {
    int generation = -1;
    double gpuSeconds = 0.0;
    std::deque<FrameTiming> finished;  // newest first
    std::vector<FrameTiming> snapshot;
};
State& state() {
    static State s;
    return s;
}
void Ensure() {
    State& s = state();
    // One hook is added for each engine generation; a new generation drops the old records and
    // hooks again.
    if (s.generation == Engine::Generation()) return;
    s.generation = Engine::Generation();
    s.gpuSeconds = 0.0;
    s.finished.clear();
    s.snapshot.clear();
    Engine::AddFrameHook(FramePhase::EndOfFrame, [] { FrameTimings::EndFrame(); });
}
} // namespace

void FrameTimings::Capture() {
    Ensure();
    State& s = state();
    s.snapshot.assign(s.finished.begin(), s.finished.end());
}

uint32_t FrameTimings::GetLatest(std::span<FrameTiming> out) {
    const auto& snapshot = state().snapshot;
    size_t n = std::min(out.size(), snapshot.size());
    std::copy_n(snapshot.begin(), n, out.begin());
    return static_cast<uint32_t>(n);
}

void FrameTimings::AddGpuTime(double seconds) {
    Ensure();
    // Zero, negative and NaN times all fail this test and are ignored.
    if (seconds > 0.0) state().gpuSeconds += seconds;
}

double FrameTimings::CurrentGpuSeconds() {
    Ensure();
    return state().gpuSeconds;
}

void FrameTimings::EndFrame() {
    State& s = state();
    FrameTiming t;
    t.cpuFrameTime = static_cast<double>(Time::unscaledDeltaTime()) * 1000.0;
    t.gpuFrameTime = s.gpuSeconds * 1000.0;
    t.frameIndex = Time::frameCount();
    s.gpuSeconds = 0.0;
    s.finished.push_front(t);
    if (s.finished.size() > kKept) s.finished.pop_back();
}

// The generation is left as it is, so the next Ensure does not add a second hook for the same
// engine.
void FrameTimings::Reset() {
    State& s = state();
    s.gpuSeconds = 0.0;
    s.finished.clear();
    s.snapshot.clear();
}

} // namespace Zemble
