#pragma once
// A scene's streamed LOD meshes: loaded through the module asset loader, kept per mesh key
// and level, all given back when the scene goes. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "render/modules/IAssetLoader.h"
#include "render/modules/lod/SceneLODsDataRecords.h"

namespace Vesk::Rendering::SRP::LOD {

class SceneLodMeshPool {
public:
    struct Found {
        bool found = false;
        Zemble::Mesh* mesh = nullptr;
        int32_t foundLevel = -1;
    };

    SceneLodMeshPool();
    ~SceneLodMeshPool();
    SceneLodMeshPool(const SceneLodMeshPool&) = delete;
    SceneLodMeshPool& operator=(const SceneLodMeshPool&) = delete;

    Modules::IAssetLoader* loader = nullptr;
    // Per mesh key, the loaded mesh of each level at the level's index (holes hold none).
    std::map<int32_t, std::vector<Zemble::Ref<Zemble::Mesh>>> meshes;
    std::string meshType = "Mesh";
    // Load-request key to the loader's request handle, for requests not yet answered.
    std::map<int32_t, int32_t> loading;

    void SetLoader(Modules::IAssetLoader* newLoader) { loader = newLoader; }
    // The level itself when loaded; else the first loaded place before the list's last one.
    Found TryGetMesh(int32_t meshKey, int32_t level) const;
    // One request per load key at a time; `flag` picks the loader's second (asynchronous) entry.
    void RequestMesh(const SceneMeshInfo& info, int32_t level, bool flag);
    void ReleaseAll();

private:
    void OnDelivered(int32_t meshKey, int32_t level, int32_t loadKey, Zemble::Object* object);

    // Callbacks that arrive after the pool is gone find it expired.
    std::shared_ptr<SceneLodMeshPool*> self_;
};

} // namespace Vesk::Rendering::SRP::LOD
