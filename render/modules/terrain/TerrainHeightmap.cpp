/*
 * Holds the height samples and derives a float texture and a collision grid from them on demand.
 * Each accessor first calls EnsureHeights, so an empty record reads as flat ground instead of
 * being indexed out of range. Both derived forms are cached: the texture until ReleaseTexture, the
 * grid until the heights are refilled or read from JSON. The field codec wraps the plain JSON
 * functions, adding the normals and the checks on stored input.
 */
#include "render/modules/terrain/TerrainHeightmap.h"

#include <algorithm>

#include "platform/engine/assets/PackedArray.h"
#include "platform/engine/core/Object.h"

namespace Vesk::Rendering::SRP::Terrain {

void TerrainHeightmap::EnsureHeights() {
    if (heightmapResolution < 1) heightmapResolution = kDefaultResolution;
    const size_t r = size_t(heightmapResolution);
    if (heights.size() != r * r) {
        heights.assign(r * r, 0.0f);
        // The collision grid holds its own copy of the samples, so it would keep the old size and
        // values if it outlived this refill.
        zembleTerrain_heights.reset();
    }
}

float TerrainHeightmap::GetSample(int32_t ix, int32_t iz) {
    EnsureHeights();
    const int32_t r = heightmapResolution;
    ix = std::clamp(ix, 0, r - 1);
    iz = std::clamp(iz, 0, r - 1);
    // Rows run along x: with r = 1025, sample (2, 1) is element 2 + 1025 = 1027.
    return heights[size_t(ix) + size_t(iz) * size_t(r)];
}

Zemble::Texture2D* TerrainHeightmap::GetHeightmapTexture() {
    EnsureHeights();
    if (!heightmap) {
        const int32_t r = heightmapResolution;
        auto* texture = Zemble::Object::Create<Zemble::Texture2D>(r, r, Zemble::TextureFormat::RFloat, false);
        texture->SetName("TerrainHeightmap");
        std::vector<Zemble::Color> texels(heights.size());
        // Only the red channel carries the height, still normalised; HeightAt in the kernels
        // multiplies it by the terrain's height.
        std::transform(heights.begin(), heights.end(), texels.begin(), [](float h) { return Zemble::Color(h, 0, 0, 0); });
        texture->SetPixels(texels, 0);
        texture->Apply(false);
        heightmap = texture;
    }
    return heightmap.get();
}

const HeightGrid& TerrainHeightmap::GetCollisionHeights() {
    EnsureHeights();
    if (!zembleTerrain_heights) {
        // Element [z, x] is sample (x, z): the samples' own row order.
        zembleTerrain_heights = HeightGrid{heightmapResolution, heightmapResolution, heights};
    }
    return *zembleTerrain_heights;
}

void TerrainHeightmap::ReleaseTexture() {
    // After this the next GetHeightmapTexture builds a new texture from the current heights.
    if (heightmap) Zemble::Object::DestroyImmediate(heightmap.get());
    heightmap = {};
}

void to_json(nlohmann::json& j, const TerrainHeightmap& h) {
    j = nlohmann::json{{"heightmapResolution", h.heightmapResolution},
                       {"heights", Zemble::PackedArray::Encode<float>(std::span<const float>(h.heights))}};
}

void from_json(const nlohmann::json& j, TerrainHeightmap& h) {
    h.heightmapResolution = j.value("heightmapResolution", TerrainHeightmap::kDefaultResolution);
    // Cleared first, so that missing or undecodable heights end up empty and not as leftovers of
    // the previous record.
    h.heights.clear();
    h.zembleTerrain_heights.reset();
    if (auto it = j.find("heights"); it != j.end() && it->is_string()) {
        if (auto values = Zemble::PackedArray::Decode<float>(it->get<std::string>())) h.heights = std::move(*values);
    }
}

} // namespace Vesk::Rendering::SRP::Terrain

nlohmann::json Zemble::FieldCodec<Vesk::Rendering::SRP::Terrain::TerrainHeightmap>::Write(const Heightmap& value, const SerializeContext& c) {
    nlohmann::json out = value;
    out["normals"] = FieldCodec<std::vector<Color>>::Write(value.normals, c);
    out["normalmap"] = FieldCodec<Ref<Texture>>::Write(value.normalmap, c);
    return out;
}

void Zemble::FieldCodec<Vesk::Rendering::SRP::Terrain::TerrainHeightmap>::Read(const nlohmann::json& json, Heightmap& value,
                                                                                const SerializeContext& c) {
    if (!json.is_object()) throw FieldReadError("", std::string("must be an object, not ") + json.type_name());
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        if (key != "heightmapResolution" && key != "heights" && key != "normals" && key != "normalmap")
            throw FieldReadError("", "has no member \"" + key + "\"");
    }
    // Everything is read into a fresh object, so a throw on a bad member leaves value as it was.
    Heightmap out;
    // The limit is checked here because from_json does not check it. A missing resolution passes
    // and becomes 1025; one below 1 is left for EnsureHeights to replace.
    detail::ReadInside([] { return std::string(".heightmapResolution"); }, [&] {
        auto it = json.find("heightmapResolution");
        // The heights are made r x r when missing: a stored r must not ask for gigabytes.
        if (it != json.end() && detail::ReadNumber<int32_t>(*it) > Heightmap::kMaxResolution)
            throw FieldReadError("", "must be at most " + std::to_string(Heightmap::kMaxResolution) + " samples per side");
    });
    from_json(json, out);
    if (auto it = json.find("normals"); it != json.end())
        detail::ReadInside([] { return std::string(".normals"); }, [&] { FieldCodec<std::vector<Color>>::Read(*it, out.normals, c); });
    if (auto it = json.find("normalmap"); it != json.end())
        detail::ReadInside([] { return std::string(".normalmap"); }, [&] { FieldCodec<Ref<Texture>>::Read(*it, out.normalmap, c); });
    value = std::move(out);
}

