/*
 * Routes each footprint to the mesh of its material, creating a game object for that mesh when
 * MeshOf finds none. A new mesh is stored before the footprint is passed on, so the next one of
 * that material finds it. Footprints without a material share one mesh under key 0.
 */
#include "actors/movement/FootprintManager.h"

#include <string>

#include "actors/movement/Footprint.h"
#include "actors/movement/FootprintMesh.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

namespace Takrel {

FootprintMesh* FootprintManager::MeshOf(const Zemble::Material* material) const {
    auto it = footprintMeshes_.find(material ? material->GetInstanceID() : 0);
    return it == footprintMeshes_.end() ? nullptr : it->second.get();
}

void FootprintManager::AddFootprint(const Zemble::Vector3& position, const Zemble::Vector3& forward,
                                    const Zemble::Vector3& right, const Footprint* footprint) {
    if (!footprint) return;
    Zemble::Material* material = footprint->material.get();
    FootprintMesh* mesh = MeshOf(material);
    if (!mesh) {
        // Also when the entry's mesh was destroyed with its scene: the entry gets a new one.
        auto* go = Zemble::GameObject::Create("Footprint: " + (material ? material->name() : std::string("null")));
        // The filter and the renderer go on before Initialize runs, because it looks both up on
        // the game object.
        go->AddComponent<Zemble::MeshFilter>();
        go->AddComponent<Zemble::MeshRenderer>();
        mesh = go->AddComponent<FootprintMesh>();
        mesh->Initialize(kRingSize, material);
        footprintMeshes_[material ? material->GetInstanceID() : 0] = mesh;
    }
    mesh->AddFootprint(position, forward, right, *footprint);
}

} // namespace Takrel
