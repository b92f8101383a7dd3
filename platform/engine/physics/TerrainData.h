#pragma once
// TerrainData: the heights a terrain collider meets: a square grid of normalised samples
// (0 .. 1 at the full height) spread over a size in world units.
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

class TerrainData : public Object {
public:
    static constexpr const char* kAssetType = "TerrainData";
    std::string TypeName() const override { return kAssetType; }

    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size) { size_ = size; ++version_; }
    int heightmapResolution() const { return resolution_; }
    // Resets the heights to zeros; below 1 becomes 1.
    void SetHeightmapResolution(int resolution);
    // Writes a rows x columns block (row-major, [z][x]) at (xBase, yBase); samples outside
    // the grid are dropped. ArgumentException when the block is not rows x columns.
    void SetHeights(int xBase, int yBase, int rows, int columns, std::span<const float> heights);
    // The normalised sample at (x, z), clamped to the grid.
    float GetHeight(int x, int z) const;
    // Incremented by every change, so colliders know to look again.
    int version() const { return version_; }

    std::unique_ptr<Object> CloneObject() const override;

private:
    Vector3 size_{1000, 600, 1000};
    int resolution_ = 33;
    std::vector<float> heights_ = std::vector<float>(33 * 33, 0.0f);
    int version_ = 0;
};

} // namespace Zemble
