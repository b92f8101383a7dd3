#pragma once
// The terrain's heights: a square array of normalised samples (0 .. 1 at the terrain's full
// height), with a float texture for the shaders and a height grid for the terrain collider
// made from it on demand.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"

namespace Vesk::Rendering::SRP::Terrain {

// A [rows, columns] grid of floats, element [z, x] at z * columns + x.
struct HeightGrid {
    int32_t rows = 0, columns = 0;
    std::vector<float> values;
    float at(int32_t z, int32_t x) const { return values[size_t(z) * size_t(columns) + size_t(x)]; }
};

class TerrainHeightmap {
public:
    static constexpr int32_t kDefaultResolution = 1025;
    // The largest resolution a document may store (the heights would be 64 MiB).
    static constexpr int32_t kMaxResolution = 4097;

    int32_t heightmapResolution = kDefaultResolution;
    std::vector<float> heights;  // sample (x, z) at x + z * r
    std::vector<Zemble::Color> normals;  // stored, not read at run time
    Zemble::Ref<Zemble::Texture> normalmap;
    Zemble::Ref<Zemble::Texture2D> heightmap;
    std::optional<HeightGrid> zembleTerrain_heights;

    // A resolution below 1 becomes 1025; heights of the wrong length become r x r zeros.
    void EnsureHeights();
    // Indices clamped to 0 .. r - 1.
    float GetSample(int32_t ix, int32_t iz);
    Zemble::Texture2D* GetHeightmapTexture();
    const HeightGrid& GetCollisionHeights();
    void ReleaseTexture();
};

// Heights travel as base64 little-endian floats; text that does not decode leaves the heights
// empty, so EnsureHeights makes them zeros of the stated resolution.
void to_json(nlohmann::json& j, const TerrainHeightmap& h);
void from_json(const nlohmann::json& j, TerrainHeightmap& h);

} // namespace Vesk::Rendering::SRP::Terrain

// As a field of the terrain asset: the stored record above plus the normal texture (an asset
// reference) and the stored normals; an unknown member is refused.
template <>
struct Zemble::FieldCodec<Vesk::Rendering::SRP::Terrain::TerrainHeightmap> {
    using Heightmap = Vesk::Rendering::SRP::Terrain::TerrainHeightmap;
    static nlohmann::json Write(const Heightmap& value, const SerializeContext& c);
    static void Read(const nlohmann::json& json, Heightmap& value, const SerializeContext& c);
    static void Copy(const Heightmap& from, Heightmap& to, const CloneContext&) { to = from; }
};
