/*
 * Streams LOD meshes and keeps them by mesh key and level. RequestMesh starts a load and marks its
 * key in `loading`; OnDelivered stores the mesh and clears the mark, after which TryGetMesh can
 * return it. A loader must be set before requests have any effect.
 */
#include "render/modules/lod/SceneLodMeshPool.h"

namespace Vesk::Rendering::SRP::LOD {

SceneLodMeshPool::SceneLodMeshPool() : self_(std::make_shared<SceneLodMeshPool*>(this)) {}

SceneLodMeshPool::~SceneLodMeshPool() { self_.reset(); }

SceneLodMeshPool::Found SceneLodMeshPool::TryGetMesh(int32_t meshKey, int32_t level) const {
    auto it = meshes.find(meshKey);
    if (it == meshes.end()) return {};
    const auto& list = it->second;
    if (level >= 0 && size_t(level) < list.size() && list[size_t(level)]) return {true, list[size_t(level)].get(), level};
    // With {none, A, none, B}, asking for level 2 returns A as level 1. Writing i + 1 < size also
    // keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i]) return {true, list[i].get(), int32_t(i)};
    return {};
}

void SceneLodMeshPool::RequestMesh(const SceneMeshInfo& info, int32_t level, bool flag) {
    if (level < 0 || size_t(level) >= info.lods.size() || !loader) return;
    const SceneLODInfo& lod = info.lods[size_t(level)];
    const int32_t loadKey = lod.key;
    // Only pending keys are checked, not stored meshes, so callers ask TryGetMesh first.
    if (loading.count(loadKey)) return;
    bool delivered = false;
    std::weak_ptr<SceneLodMeshPool*> weak = self_;
    const int32_t meshKey = info.key;
    auto inCall = std::make_shared<bool>(true);
    // `delivered` is only touched while the call runs (a loader may answer at once).
    auto guarded = [inCall, weak, meshKey, level, loadKey, &delivered](Zemble::Object* object) {
        auto pool = weak.lock();
        if (!pool) return;
        // inCall must be tested first: once RequestMesh has returned, `delivered` no longer
        // exists, and the short circuit keeps a late callback from touching it.
        if (*inCall && dynamic_cast<Zemble::Mesh*>(object)) delivered = true;
        (*pool)->OnDelivered(meshKey, level, loadKey, object);
    };
    const int32_t handle = flag ? loader->LoadObjectAsync(lod.bundleName, lod.assetName, lod.subAssetName, meshType, guarded)
                                : loader->LoadObject(lod.bundleName, lod.assetName, lod.subAssetName, meshType, guarded);
    *inCall = false;
    // A mesh delivered during the call has already cleared its key; marking it now would block
    // later requests for that level.
    if (!delivered) loading[loadKey] = handle;
}

void SceneLodMeshPool::OnDelivered(int32_t meshKey, int32_t level, int32_t loadKey, Zemble::Object* object) {
    auto* mesh = dynamic_cast<Zemble::Mesh*>(object);
    if (!mesh) return;  // the key stays in `loading`: that level is not asked for again
    auto& list = meshes[meshKey];
    if (size_t(level) >= list.size()) list.resize(size_t(level) + 1);
    // The old mesh is given back before its slot is overwritten. The pointer comparison keeps a
    // mesh delivered twice from being released while still stored.
    if (list[size_t(level)] && list[size_t(level)].get() != mesh && loader) loader->ReleaseObject(list[size_t(level)].get());
    list[size_t(level)] = mesh;
    loading.erase(loadKey);
}

void SceneLodMeshPool::ReleaseAll() {
    if (loader) {
        for (auto& [key, list] : meshes)
            for (auto& mesh : list)
                if (mesh) loader->ReleaseObject(mesh.get());
        for (auto& [key, handle] : loading) loader->CancelLoad(handle);
    }
    // Cleared only after the loops above have used the meshes and handles. Emptying `loading` also
    // lets levels whose load failed be requested again.
    meshes.clear();
    loading.clear();
}

} // namespace Vesk::Rendering::SRP::LOD
