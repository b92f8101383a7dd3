#pragma once
// FrameTimings: how long recent frames took. Each finished frame leaves a record: its CPU
// time (the frame's unscaled delta time, the clock's measure of the frame) and its GPU time
// (the time the graphics device spent executing that frame's submitted work). Capture takes a
// snapshot of the finished frames; GetLatest reads it, newest first.
#include <cstdint>
#include <span>
#include <vector>

namespace Zemble {

struct FrameTiming {
    double cpuFrameTime = 0.0;  // milliseconds
    double gpuFrameTime = 0.0;  // milliseconds
    int frameIndex = 0;         // Time::frameCount of the frame
};

class FrameTimings {
public:
    // Starts recording (if not yet) and takes a snapshot of the finished frames.
    static void Capture();
    // Copies up to out.size() records of the last snapshot, newest first; returns how many.
    static uint32_t GetLatest(std::span<FrameTiming> out);
    static uint32_t GetLatest(uint32_t count, FrameTiming* out) { return GetLatest(std::span<FrameTiming>(out, count)); }

    // Device execution time of the current frame, added by whoever runs command buffers.
    static void AddGpuTime(double seconds);
    // The device time added since the current frame began, in seconds (what a frame spent
    // recording is its time minus this).
    static double CurrentGpuSeconds();
    // The frame's end: its record joins the finished ones.
    static void EndFrame();
    static constexpr size_t kKept = 8;
    static void Reset();
};

} // namespace Zemble
