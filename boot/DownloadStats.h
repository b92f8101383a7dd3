#pragma once
// Statistics of the buffered download writer and their on-screen overlay: overall receive,
// buffer and disk rates, disk writes per second, buffer usage, completed and failed
// downloads, and (expanded) one panel per buffer. The writer's manager calls RefreshStats at
// the end of its per-frame step (it folds at most once per second) and DrawStats from the
// game root's GUI pass while its debug switch is on. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/gui/GUIStyle.h"

namespace Takrel {

// What one download buffer reports at a refresh.
struct DownloadBufferStats {
    // Counters of the current period.
    int64_t diskWrites = 0;
    int64_t bufferedBytes = 0;
    int64_t diskBytes = 0;
    int64_t receivedBytes = 0;
    // Whole-life counters and the buffer's state.
    int64_t completed = 0;
    int64_t failed = 0;
    int32_t capacity = 0;
    int32_t pending = 0;
    int32_t expectedSize = 0;
    int64_t receivedSize = 0;
    // Zeroes the buffer's period counters (called once the figures are folded in).
    std::function<void()> resetStats;
};

struct DownloadStatsRow {
    int32_t capacity = 0;
    std::string capacityText;      // MiB, "0.0"
    float usage = 0.0f;            // percent
    std::string diskRateText;      // MiB/s, "0.0"
    std::string receiveRateText;   // MiB/s, "0.0"
    std::string receivedSizeText;  // MiB, "0.00" (busy rows only)
    std::string totalSizeText;     // MiB, "0.00" (busy rows only)
    bool idle = true;
};

class DownloadStats {
public:
    float statsTime = 0.0f;
    float statsPeriod = 0.0f;  // seconds covered by the last refresh
    int32_t ioPerSecond = 0;
    int64_t bufferedBytesTotal = 0;
    int64_t diskBytesTotal = 0;
    int64_t receivedBytesTotal = 0;
    int64_t capacityTotal = 0;
    int64_t pendingTotal = 0;
    int64_t writtenTotal = 0;
    int64_t completedTotal = 0;
    int64_t failedTotal = 0;
    std::vector<DownloadStatsRow> rows;
    bool expanded = false;

    // Folds the buffers' counters in when a second has passed since the last refresh (real
    // time `now`, seconds since start-up); true when it did.
    bool RefreshStats(float now, const std::vector<DownloadBufferStats>& buffers);
    // The same from the download writer's live buffers.
    bool RefreshStats(float now);
    void DrawStats();
    // The game restarted: the whole-run totals start again.
    void OnGameStop();

    // The statistics of the download writer (DownloadBufferMgr), drawn by the game root.
    static DownloadStats& Shared();
    // Plugs Shared() into the writer's manager: it refreshes at the end of every Update and
    // resets its run totals in OnGameStop while the manager's IsDebug is set.
    static void Attach();

    // Largest capacity first.
    static bool CompareRows(const DownloadStatsRow& a, const DownloadStatsRow& b) { return a.capacity > b.capacity; }
    static float MiB(int64_t bytes) { return float(bytes) / 1048576.0f; }

    // The overlay's text lines (top to bottom), as DrawStats shows them.
    std::vector<std::string> SummaryLines() const;

private:
    Zemble::GUIStyle labelStyle_, buttonStyle_;
    int stylesGeneration_ = -1;
    void MakeStyles();
};

} // namespace Takrel
