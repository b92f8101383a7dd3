#pragma once
// The terrain shaders' keywords; the middle three match the bits of a patch shader variant.
namespace Vesk::Rendering::SRP::Terrain {

struct TerrainKeyword {
    static constexpr const char* ENABLE_TERRAIN_EFFECT_TOUCH = "ENABLE_TERRAIN_EFFECT_TOUCH";
    static constexpr const char* ENABLE_TERRAIN_NORMALMAP = "ENABLE_TERRAIN_NORMALMAP";
    static constexpr const char* ENABLE_TERRAIN_MASKMAP = "ENABLE_TERRAIN_MASKMAP";
    static constexpr const char* ENABLE_TERRAIN_HOLE = "ENABLE_TERRAIN_HOLE";
    static constexpr const char* ENABLE_TERRAIN_CBUFFER = "ENABLE_TERRAIN_CBUFFER";
};

} // namespace Vesk::Rendering::SRP::Terrain
