/*
 * Describes the baked LOD data type and its records to the engine, then answers lookups on the
 * loaded data. A renderer index goes through indexMap to a mesh record, and that record's
 * GetLodLevel turns a screen size into a level. Registration runs during static initialisation,
 * and a repeated call changes nothing.
 */
#include "render/modules/lod/SceneLODsData.h"

#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace Vesk::Rendering::SRP::LOD {

ZEMBLE_RECORD(TransformPath, ZEMBLE_MEMBER(path))
ZEMBLE_RECORD(SceneLODInfo, ZEMBLE_MEMBER(key), ZEMBLE_MEMBER(level), ZEMBLE_MEMBER(screenSize), ZEMBLE_MEMBER(bundleName),
              ZEMBLE_MEMBER(assetName), ZEMBLE_MEMBER(subAssetName))
ZEMBLE_RECORD(SceneMeshInfo, ZEMBLE_MEMBER(key), ZEMBLE_MEMBER(orginalGuid), ZEMBLE_MEMBER(orginalFileID), ZEMBLE_MEMBER(lodCount),
              ZEMBLE_MEMBER(cullScreenSize), ZEMBLE_MEMBER(lods))
ZEMBLE_RECORD(LightMapInfo, ZEMBLE_MEMBER(level), ZEMBLE_MEMBER(lightMapIndex), ZEMBLE_MEMBER(lightmapScaleOffset))
ZEMBLE_RECORD(SceneLightMapInfo, ZEMBLE_MEMBER(lightMapInfos))
ZEMBLE_RECORD(LightMapTexture, ZEMBLE_MEMBER(lightmapColors))
ZEMBLE_RECORD(LodScaleInLightMaps, ZEMBLE_MEMBER(scales))

void SceneLODsData::RegisterType() {
    using SO = Zemble::ScriptableObject;
    if (SO::FindType("SceneLODsData")) return;
    SO::RegisterType<SceneLODsData>("SceneLODsData", {SO::MakeField("transformPaths", &SceneLODsData::transformPaths),
                                                      SO::MakeField("meshInfos", &SceneLODsData::meshInfos),
                                                      SO::MakeField("indexMap", &SceneLODsData::indexMap),
                                                      SO::MakeField("lightMapInfos", &SceneLODsData::lightMapInfos),
                                                      SO::MakeField("lightMapTextures", &SceneLODsData::lightMapTextures),
                                                      SO::MakeField("lodScaleInLightMaps", &SceneLODsData::lodScaleInLightMaps)});
}

namespace {
// Scene templates name the data; known before any bundle loads.
[[maybe_unused]] const bool registered = (SceneLODsData::RegisterType(), true);
} // namespace

size_t TransformPath::GetHashCode() const {
    // Starting from the length and multiplying before each add makes order count: where std::hash
    // of an int is the int itself, {1, 2} gives (2 * 31 + 1) * 31 + 2 = 1955 and {2, 1} gives
    // 1985.
    size_t h = path.size();
    for (int32_t v : path) h = h * 31u + std::hash<int32_t>{}(v);
    return h;
}

int32_t SceneMeshInfo::GetLodLevel(float size) const {
    if (lodCount < 1) return 0;
    // The first threshold reached wins, so thresholds must fall as levels rise. With lodCount 2
    // and thresholds 0.5 in lods[1] and 0.2 in lods[2], size 0.6 gives 0, 0.3 gives 1 and 0.1
    // gives 2.
    for (int32_t i = 0; i < lodCount; ++i) {
        const size_t next = size_t(i) + 1;
        if (next < lods.size() && size >= lods[next].screenSize) return i;
    }
    return lodCount;
}

const SceneMeshInfo* SceneLODsData::GetMeshInfo(int32_t rendererIndex) const {
    if (rendererIndex >= 0 && size_t(rendererIndex) < indexMap.size()) {
        // Renderers with the same entry here share one record. The returned pointer is into
        // meshInfos, so it must not be kept across a change to that vector.
        const int32_t m = indexMap[size_t(rendererIndex)];
        if (m >= 0 && size_t(m) < meshInfos.size()) return &meshInfos[size_t(m)];
    }
    Zemble::Debug::LogError("[SceneLOD] renderer " + std::to_string(rendererIndex) +
                                ": no mesh record for it; the LOD data no longer matches the scene",
                            this);
    return nullptr;
}

} // namespace Vesk::Rendering::SRP::LOD
