/*
 * Ties the baked LOD data to the live scene objects and switches their visibility and meshes.
 * BuildRenderers comes first: it finds each renderer under the root and records the mesh it wears.
 * TrySetVisible and ApplyLevel then act on those records, with ApplyLevel taking streamed meshes
 * from the pool and requesting the ones it lacks. Mesh changes go through SetRendererMesh, which
 * adds the level's light-map offset.
 */
#include "render/modules/lod/SceneLodCulling.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Transform.h"

namespace Vesk::Rendering::SRP::LOD {

// The offset list starts empty, so each level gets offset 0 until the list is filled or replaced
// by a shared one.
SceneLodCulling::SceneLodCulling(Zemble::GameObject* root_, SceneLODsData* data_, SceneLodMeshPool* meshPool_)
    : root(root_), data(data_), meshPool(meshPool_), lightmapOffsets(std::make_shared<std::vector<int32_t>>()) {}

bool SceneLodCulling::TrySetVisible(LODRenderer* renderer, bool visible) {
    if (!renderer || renderer->IsInvalid() || renderer->isVisible == visible) return false;
    renderer->SetVisible(visible);
    return true;
}

bool SceneLodCulling::ApplyLevel(LODRenderer* renderer, int32_t level) {
    // Hidden renderers are skipped, so a renderer coming into view must be made visible before its
    // level is applied.
    if (!renderer || renderer->IsInvalid() || !renderer->isVisible || level == renderer->lodLevel) return false;
    Zemble::Mesh* before = renderer->meshFilter->sharedMesh.get();
    if (level == 0) {
        SetRendererMesh(renderer, renderer->originalMesh.get(), 0);
    } else {
        const SceneMeshInfo* info = data ? data->GetMeshInfo(renderer->index) : nullptr;
        if (!info) return false;  // damaged data: the full-detail mesh stays
        const auto found = meshPool ? meshPool->TryGetMesh(info->key, level) : SceneLodMeshPool::Found{};
        if (found.found) {
            SetRendererMesh(renderer, found.mesh, found.foundLevel);
            if (found.foundLevel != level) meshPool->RequestMesh(*info, level, true);
        } else {
            if (meshPool) meshPool->RequestMesh(*info, level, true);
            // The original mesh is set even if the loader delivered inside the request above; a
            // later call can pick the new mesh up from the pool.
            SetRendererMesh(renderer, renderer->originalMesh.get(), 0);
        }
    }
    // Compares mesh pointers, not levels: falling back to the mesh already worn returns false.
    return renderer->meshFilter && renderer->meshFilter->sharedMesh.get() != before;
}

void SceneLodCulling::ShowAll(std::vector<LODRenderer>& renderers) {
    for (auto& r : renderers) TrySetVisible(&r, true);
}

void SceneLodCulling::RestoreOriginalMeshes(std::vector<LODRenderer>& renderers) {
    // Hidden renderers are restored too, which ApplyLevel would refuse to do.
    for (auto& r : renderers)
        if (!r.IsInvalid()) SetRendererMesh(&r, r.originalMesh.get(), 0);
}

bool SceneLodCulling::BuildRenderers(std::vector<LODRenderer>& renderers, std::vector<CullingBounds>& bounds) {
    if (!root || !data) return false;
    for (size_t i = 0; i < data->transformPaths.size(); ++i) {
        // Each path is walked from the root again; an empty path means the root object itself. The
        // index is checked at every depth, before GetChild uses it.
        Zemble::Transform* node = root->transform();
        for (int32_t child : data->transformPaths[i].path) {
            if (child < 0 || child >= node->childCount()) {
                Zemble::Debug::LogError("[SceneLOD] Transform结点数量对不上！请点击构建数据！");
                return false;
            }
            node = node->GetChild(child);
        }
        auto* meshRenderer = node->gameObject()->GetComponent<Zemble::MeshRenderer>();
        if (!meshRenderer) {
            Zemble::Debug::LogError("[SceneLOD] MeshRenderer组件丢失！请点击构建数据！" + node->gameObject()->name());
            return false;
        }
        auto* meshFilter = node->gameObject()->GetComponent<Zemble::MeshFilter>();
        if (!meshFilter) {
            Zemble::Debug::LogError("[SceneLOD] MeshFilter组件丢失！请点击构建数据！");
            return false;
        }
        if (i >= data->lightMapInfos.size()) {
            Zemble::Debug::LogError("[SceneLOD] LightMapInfos数量对不上！请点击构建数据！");
            return false;
        }
        LODRenderer r;
        r.index = int32_t(i);
        r.meshFilter = meshFilter;
        r.meshRenderer = meshRenderer;
        r.renderingLayerMask = meshRenderer->renderingLayerMask;
        // Whatever mesh is worn now becomes the full-detail one, so restore the originals before
        // building again; otherwise a coarser mesh would be recorded as the original.
        r.originalMesh = meshFilter->sharedMesh;
        r.lightMapInfos = data->lightMapInfos[i];
        const Zemble::Bounds b = meshRenderer->bounds();
        // Both lists grow together, and neither is cleared first. Start with empty lists if
        // positions in them are to match the renderer's index.
        bounds.push_back({b.center, b.extents});
        renderers.push_back(std::move(r));
    }
    return true;
}

void SceneLodCulling::SetRendererMesh(LODRenderer* renderer, Zemble::Mesh* mesh, int32_t level) {
    if (!renderer) return;
    int32_t offset = 0;
    // Level 0 has no entry, so level k reads entry k - 1: level 3 needs at least three entries and
    // reads entry 2. A shorter list gives offset 0.
    if (level >= 1 && lightmapOffsets && lightmapOffsets->size() >= size_t(level)) offset = (*lightmapOffsets)[size_t(level) - 1];
    renderer->SetMesh(mesh, level, offset);
}

} // namespace Vesk::Rendering::SRP::LOD
