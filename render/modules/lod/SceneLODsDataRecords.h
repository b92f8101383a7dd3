#pragma once
// The value records of a scene's baked LOD data.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector4.h"

namespace Vesk::Rendering::SRP::LOD {

// The child index at each depth, from the culling root down to a renderer's object.
struct TransformPath {
    std::vector<int32_t> path;

    int32_t operator[](size_t i) const { return path[i]; }
    int32_t& operator[](size_t i) { return path[i]; }
    int32_t Count() const { return int32_t(path.size()); }
    bool operator==(const TransformPath& other) const { return path == other.path; }
    size_t GetHashCode() const;
};

struct SceneLODInfo {
    int32_t key = 0;  // identity of this level's load request
    int32_t level = 0;
    // For level k >= 1, level k - 1 is used while the screen size is at least this value.
    float screenSize = 0.0f;
    std::string bundleName;
    std::string assetName;
    std::string subAssetName;
};

struct SceneMeshInfo {
    int32_t key = 0;  // the mesh's identity in the mesh pool
    std::string orginalGuid;
    int64_t orginalFileID = 0;
    int32_t lodCount = 0;  // levels below full detail
    float cullScreenSize = 0.0f;
    std::vector<SceneLODInfo> lods;  // index = level; 0 is the full-detail mesh

    // The level a screen size calls for; a size equal to a threshold takes the finer level.
    // Thresholds missing from `lods` (damaged data) count as never reached.
    int32_t GetLodLevel(float size) const;
};

struct LightMapInfo {
    int32_t level = 0;
    int32_t lightMapIndex = 0;  // within the level's light-map set
    Zemble::Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};

struct SceneLightMapInfo {
    std::vector<LightMapInfo> lightMapInfos;  // index = level
};

struct LightMapTexture {
    std::vector<Zemble::Ref<Zemble::Texture2D>> lightmapColors;
};

// Kept for the build step only.
struct LodScaleInLightMaps {
    std::vector<float> scales;
};

} // namespace Vesk::Rendering::SRP::LOD

template <>
struct std::hash<Vesk::Rendering::SRP::LOD::TransformPath> {
    size_t operator()(const Vesk::Rendering::SRP::LOD::TransformPath& p) const { return p.GetHashCode(); }
};
