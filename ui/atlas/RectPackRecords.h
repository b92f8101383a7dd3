#pragma once
// The rectangle packer's plain records: the queue's entries, the job's input, placed
// rectangles, free areas and the counters the job shares with the main thread.
#include <cstdint>

namespace Vesk::Rendering::SRP::DynamicAtlas {

struct WaitingRect {
    int32_t id = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Queued again by a full repack: it had a place, and its images may show it.
    bool placedBefore = false;
};

struct WaitingPackData {
    int32_t id = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct PackedRect {
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct FreeArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// packedMaxX/Y: the largest right and top edges (padding included) placed since the last
// reset; the counts are the used lengths of the job's arrays.
struct JobShareData {
    int32_t packedMaxX = 0;
    int32_t packedMaxY = 0;
    int32_t packedRectsUsedCount = 0;
    int32_t freeAreasUsedCount = 0;
    int32_t failedPackIDsUsedCount = 0;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
