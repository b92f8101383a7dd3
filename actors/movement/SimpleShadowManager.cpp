/*
 * Hands each shadow to the batch mesh of its material, building that batch the first time the
 * material is seen. The returned ShadowID carries the batch and the list node, which RemoveShadow
 * needs to take the shadow out again without a search.
 */
#include "actors/movement/SimpleShadowManager.h"

#include <string>

#include "actors/movement/SimpleShadow.h"
#include "actors/movement/SimpleShadowMesh.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

namespace Takrel {

SimpleShadowMesh* SimpleShadowManager::MeshOf(const Zemble::Material* material) const {
    if (!material) return nullptr;
    // Batches are keyed by the material's instance ID, so two materials with equal settings still
    // get separate batches.
    auto it = shadowMeshs_.find(material->GetInstanceID());
    return it == shadowMeshs_.end() ? nullptr : it->second.get();
}

SimpleShadowManager::ShadowID SimpleShadowManager::AddShadow(SimpleShadow* shadow) {
    ShadowID id;
    Zemble::Material* material = shadow ? shadow->ShadowMaterial() : nullptr;
    if (!material) return id;
    SimpleShadowMesh* mesh = MeshOf(material);
    if (!mesh) {
        auto* go = Zemble::GameObject::Create("ShadowMesh: " + material->name());
        Zemble::Object::DontDestroyOnLoad(go);
        // The filter and renderer go on first, because the Awake of SimpleShadowMesh looks both
        // up.
        go->AddComponent<Zemble::MeshFilter>();
        go->AddComponent<Zemble::MeshRenderer>();
        mesh = go->AddComponent<SimpleShadowMesh>();
        mesh->SetShadowMaterial(material);
        shadowMeshs_[material->GetInstanceID()] = mesh;
    }
    id.ShadowMesh = mesh;
    id.Node = mesh->AddShadow(shadow);
    id.hasNode = true;
    return id;
}

void SimpleShadowManager::RemoveShadow(const ShadowID& id) {
    if (SimpleShadowMesh* mesh = id.ShadowMesh.get(); mesh && id.hasNode) mesh->RemoveShadow(id.Node);
}

} // namespace Takrel
