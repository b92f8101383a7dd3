#include "render/modules/lod/SceneLODsData.h"

#include <string>

#include "platform/engine/base/Debug.h"

namespace Vesk::Rendering::SRP::LOD {

size_t TransformPath::GetHashCode() const {
    size_t h = path.size();
    for (int32_t v : path) h = h * 31u + std::hash<int32_t>{}(v);
    return h;
}

int32_t SceneMeshInfo::GetLodLevel(float size) const {
    if (lodCount < 1) return 0;
    for (int32_t i = 0; i < lodCount; ++i) {
        const size_t next = size_t(i) + 1;
        if (next < lods.size() && size >= lods[next].screenSize) return i;
    }
    return lodCount;
}

const SceneMeshInfo* SceneLODsData::GetMeshInfo(int32_t rendererIndex) const {
    if (rendererIndex >= 0 && size_t(rendererIndex) < indexMap.size()) {
        const int32_t m = indexMap[size_t(rendererIndex)];
        if (m >= 0 && size_t(m) < meshInfos.size()) return &meshInfos[size_t(m)];
    }
    Zemble::Debug::LogError("[SceneLOD] renderer " + std::to_string(rendererIndex) +
                                ": no mesh record for it; the LOD data no longer matches the scene",
                            this);
    return nullptr;
}

} // namespace Vesk::Rendering::SRP::LOD
