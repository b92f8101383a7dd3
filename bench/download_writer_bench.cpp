// Throughput of the buffered download writer: a 64 MiB body delivered in 16 KiB chunks, a
// number of chunks per frame at 60 frames per second (stepped clock), the writer's per-frame
// step after each frame's chunks, then OnDestroy and frames until the completion callback.
// The reference writes the same chunks with plain write(2) in the same run. Reported:
// wall time of both and their ratio, the frames the writer needs after the last byte
// ("drain_frames"), and the rate the throttle allows in game time ("sim_MiB_per_s").
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boot/DownloadBufferMgr.h"
#include "boot/DownloadHandlerBundle.h"
#include "platform/engine/core/FrameStepper.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kBody = 64u << 20;
constexpr std::size_t kChunk = 16u << 10;
constexpr double kFrame = 1.0 / 60.0;

const std::vector<std::uint8_t>& Body() {
    static const std::vector<std::uint8_t> body = [] {
        std::vector<std::uint8_t> b(kBody);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 131 + (i >> 12));
        return b;
    }();
    return body;
}

std::string Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "download-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
}

double PlainWrite(const std::string& path) {
    const auto& body = Body();
    auto t0 = Clock::now();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::size_t at = 0; at < body.size(); at += kChunk) {
        if (::write(fd, body.data() + at, kChunk) != static_cast<ssize_t>(kChunk)) std::abort();
    }
    ::close(fd);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_DownloadWriterVsPlainWrite(benchmark::State& state) {
    const auto capacity = static_cast<std::int32_t>(state.range(0));
    const auto chunksPerFrame = static_cast<std::size_t>(state.range(1));
    const auto& body = Body();
    const std::string folder = Folder();
    Zemble::FrameStepper frames;
    double writerSeconds = 0, plainSeconds = 0, drainFrames = 0, totalFrames = 0;
    for (auto _ : state) {
        DownloadBufferMgr::DestoryAllBuffer(true);
        DownloadBufferMgr::CreateBuffer(capacity);
        std::filesystem::remove(folder + "/bundle.ab");
        bool done = false, ok = false;
        auto t0 = Clock::now();
        DownloadHandlerBundle handler(folder + "/bundle.ab", static_cast<std::int32_t>(kBody),
                                      [&](bool success, int) { done = true, ok = success; }, 1);
        int frame = 0;
        for (std::size_t at = 0; at < body.size();) {
            for (std::size_t i = 0; i < chunksPerFrame && at < body.size(); ++i, at += kChunk)
                handler.ReceiveData(body.data() + at, static_cast<int>(kChunk));
            frames.AdvanceClock(kFrame);
            DownloadBufferMgr::Update();
            ++frame;
        }
        handler.OnDestroy();
        int drain = 0;
        while (!done && drain < 1000000) {
            frames.AdvanceClock(kFrame);
            DownloadBufferMgr::Update();
            ++drain;
        }
        writerSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        if (!ok) state.SkipWithError("the download did not complete");
        plainSeconds += PlainWrite(folder + "/plain.bin");
        drainFrames += drain;
        totalFrames += frame + drain;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["writer_ms"] = writerSeconds / n * 1000.0;
    state.counters["plain_ms"] = plainSeconds / n * 1000.0;
    state.counters["ratio"] = plainSeconds > 0 ? writerSeconds / plainSeconds : 0;
    state.counters["drain_frames"] = drainFrames / n;
    state.counters["sim_MiB_per_s"] = (kBody / 1048576.0) / ((totalFrames / n) * kFrame);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBody));
    DownloadBufferMgr::DestoryAllBuffer(true);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// Ring capacity, chunks per frame (4: about 3.75 MiB/s delivered; 64: about 60 MiB/s).
BENCHMARK(BM_DownloadWriterVsPlainWrite)
    ->Args({1 << 20, 4})
    ->Args({1 << 20, 64})
    ->Args({64 << 10, 64})
    ->Args({0, 64})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
