/*
 * Finds a terrain layer's object by the path stored in its proxy component rather than by its
 * current name. SearchLayerObject hands the roots of the active scene to Search one by one, which
 * recurses depth first and stops at the first match.
 */
#include "render/modules/terrain/TerrainLayerObjectProxy.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Transform.h"

namespace Vesk::Rendering::SRP::Terrain {

ZEMBLE_REGISTER_COMPONENT(TerrainLayerObjectProxy, ZEMBLE_FIELD(orignalLayerPath))

namespace {
Zemble::GameObject* Search(Zemble::GameObject* go, const std::string& path) {
    // An inactive object ends the search of its whole branch, because its children are inactive in
    // the hierarchy too.
    if (!go->activeInHierarchy()) return nullptr;
    if (auto* proxy = go->GetComponent<TerrainLayerObjectProxy>(); proxy && proxy->orignalLayerPath == path) return go;
    Zemble::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (Zemble::GameObject* found = Search(t->GetChild(i)->gameObject(), path)) return found;
    return nullptr;
}
} // namespace

Zemble::GameObject* TerrainLayerObjectProxy::SearchLayerObject(const std::string& path) {
    Zemble::Scene scene = Zemble::SceneManager::GetActiveScene();
    if (!scene.IsValid() || !scene.isLoaded()) return nullptr;
    for (Zemble::GameObject* root : scene.GetRootGameObjects())
        if (Zemble::GameObject* found = Search(root, path)) return found;
    return nullptr;
}

} // namespace Vesk::Rendering::SRP::Terrain
