/*
 * Works out how many whole patches fit a terrain and refuses layouts the calling path cannot draw.
 * Sizes are divided and multiplied as doubles and narrowed to int32_t only after the limit check.
 * A refusal logs one error and returns a grid with no patches, which callers tell from a merely
 * empty one by the refused flag.
 */
#include "render/modules/terrain/TerrainPatchGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/base/Debug.h"
#include "render/modules/terrain/SRPTerrainData.h"

namespace Vesk::Rendering::SRP::Terrain {

namespace {
// Trims the six decimals of to_string: 1000.500000 becomes 1000.5, and 1000.000000 becomes 1000.
std::string Number(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
} // namespace

TerrainPatchGrid TerrainPatchGrid::Of(const SRPTerrainData& data, int32_t maxPatches, const char* path) {
    TerrainPatchGrid grid;
    // At least 1, so the divisions below never divide by zero.
    grid.side = std::max(1, data.patchSize.x);
    const std::string asset = "[TerrainLayerRenderer" + std::string(path) + "] terrain '" + data.name() + "': ";
    auto refuse = [&](const std::string& why) {
        Zemble::Debug::LogError(asset + why + "; the layer is not drawn");
        grid.refused = true;
        grid.columns = grid.rows = grid.count = 0;
        return grid;
    };
    if (std::min(data.patchSize.x, data.patchSize.y) > kMaxPatchSize)
        return refuse("patchSize (" + std::to_string(data.patchSize.x) + ", " + std::to_string(data.patchSize.y) + ") is above " +
                      std::to_string(kMaxPatchSize) + " a side");
    // Whole patches along one side; a negative side holds none, one that is not a number
    // cannot be laid out at all.
    const double sx = double(data.terrainSize.x) / grid.side, sz = double(data.terrainSize.z) / grid.side;
    // Tested explicitly because NaN fails sx > 0 and would otherwise pass silently as an empty
    // grid.
    if (std::isnan(sx) || std::isnan(sz))
        return refuse("terrainSize (" + Number(data.terrainSize.x) + ", " + Number(data.terrainSize.z) + ") is not a size");
    // A remainder is left uncovered: 1000 over a side of 16 is 62.5, which gives 62 columns.
    const double columns = sx > 0 ? std::floor(sx) : 0.0, rows = sz > 0 ? std::floor(sz) : 0.0;
    if (columns * rows > double(maxPatches))
        return refuse("terrainSize (" + Number(data.terrainSize.x) + ", " + Number(data.terrainSize.z) + ") over patchSize " +
                      std::to_string(grid.side) + " makes " + Number(columns) + " x " + Number(rows) +
                      " patches, more than the " + std::string(path) + " path draws (" + std::to_string(maxPatches) + ")");
    // Both sides are at most maxPatches here unless the other is 0.
    grid.columns = int32_t(std::min(columns, double(maxPatches)));
    grid.rows = int32_t(std::min(rows, double(maxPatches)));
    // Cannot overflow, as the product was held to maxPatches above.
    grid.count = grid.columns * grid.rows;
    return grid;
}

} // namespace Vesk::Rendering::SRP::Terrain
