#pragma once
// A baked static scene's LOD record: per renderer its place under the culling root, its
// mesh's levels and its light-map placement per level. It comes from bundles, so every
// index is checked before use.
#include <cstdint>
#include <vector>

#include "platform/engine/assets/ScriptableObject.h"
#include "render/modules/lod/SceneLODsDataRecords.h"

namespace Vesk::Rendering::SRP::LOD {

class SceneLODsData : public Zemble::ScriptableObject {
public:
    std::vector<TransformPath> transformPaths;
    std::vector<SceneMeshInfo> meshInfos;
    std::vector<int32_t> indexMap;
    std::vector<SceneLightMapInfo> lightMapInfos;
    std::vector<LightMapTexture> lightMapTextures;
    std::vector<LodScaleInLightMaps> lodScaleInLightMaps;

    // meshInfos[indexMap[rendererIndex]], or null (and one logged error naming the renderer
    // index) when either index is out of range.
    const SceneMeshInfo* GetMeshInfo(int32_t rendererIndex) const;

    // The data type and its records, under the names bundles use; once.
    static void RegisterType();
};

} // namespace Vesk::Rendering::SRP::LOD
