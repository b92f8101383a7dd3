/*
 * Keeps a square grid of heights in one array, row after row along z. Resizing reallocates the
 * array together with the resolution, so its length stays the resolution squared, which the
 * clamped reads in GetHeight depend on. The writers raise the version once they are done.
 */
#include "platform/engine/physics/TerrainData.h"

#include <algorithm>

#include "platform/engine/base/Errors.h"

namespace Zemble {

void TerrainData::SetHeightmapResolution(int resolution) {
    resolution_ = std::max(1, resolution);
    heights_.assign(size_t(resolution_) * size_t(resolution_), 0.0f);
    ++version_;
}

void TerrainData::SetHeights(int xBase, int yBase, int rows, int columns, std::span<const float> heights) {
    // Negative counts are tested first, as the casts would turn them into huge sizes.
    if (rows < 0 || columns < 0 || size_t(rows) * size_t(columns) != heights.size())
        throw ArgumentException("SetHeights: the block is not " + std::to_string(rows) + " x " + std::to_string(columns));
    for (int z = 0; z < rows; ++z) {
        const int gz = yBase + z;
        if (gz < 0 || gz >= resolution_) continue;
        for (int x = 0; x < columns; ++x) {
            const int gx = xBase + x;
            // Dropped samples still use up their place in the block: with xBase -1 and 3 columns,
            // the last two land at 0 and 1.
            if (gx < 0 || gx >= resolution_) continue;
            heights_[size_t(gz) * size_t(resolution_) + size_t(gx)] = heights[size_t(z) * size_t(columns) + size_t(x)];
        }
    }
    ++version_;
}

float TerrainData::GetHeight(int x, int z) const {
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[size_t(z) * size_t(resolution_) + size_t(x)];
}

std::unique_ptr<Object> TerrainData::CloneObject() const {
    auto copy = std::make_unique<TerrainData>();
    // The version is not copied, so a clone counts from 0.
    copy->size_ = size_;
    copy->resolution_ = resolution_;
    copy->heights_ = heights_;
    return copy;
}

} // namespace Zemble
