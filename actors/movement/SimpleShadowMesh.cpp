/*
 * Collects the quads of all shadows of one material into a single mesh. Shadows join and leave
 * through a linked list, whose iterators stay valid while other entries come and go. LateUpdate
 * rebuilds the arrays when the list changed or a shadow raised Dirty.
 */
#include "actors/movement/SimpleShadowMesh.h"

#include <algorithm>

#include "actors/movement/SimpleShadow.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/Renderer.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::SimpleShadowMesh)

namespace Takrel {

void SimpleShadowMesh::Awake() {
    auto* filter = gameObject()->GetComponent<Zemble::MeshFilter>();
    Zemble::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh) {
        mesh = Zemble::Object::Create<Zemble::Mesh>();
        if (filter) filter->sharedMesh = mesh;
    }
    mesh->SetName("Shadow Mesh");
    mesh_ = mesh;
    Reserve(32);
    if (auto* renderer = gameObject()->GetComponent<Zemble::Renderer>()) {
        renderer->shadowCastingMode = Zemble::ShadowCastingMode::Off;
        renderer->receiveShadows = false;
        renderer->SetSharedMaterial(shadowMaterial_.get());
    }
}

void SimpleShadowMesh::SetShadowMaterial(Zemble::Material* material) {
    if (material == shadowMaterial_.get()) return;
    shadowMaterial_ = material;
    // Awake also passes the stored material on, so the renderer gets it whichever of the two runs
    // first.
    if (auto* renderer = gameObject()->GetComponent<Zemble::Renderer>()) renderer->SetSharedMaterial(material);
}

SimpleShadowManager::ShadowList::iterator SimpleShadowMesh::AddShadow(SimpleShadow* shadow) {
    dirty_ = true;
    shadows_.push_back(shadow);
    return std::prev(shadows_.end());
}

void SimpleShadowMesh::RemoveShadow(SimpleShadowManager::ShadowList::iterator node) {
    dirty_ = true;
    shadows_.erase(node);
}

void SimpleShadowMesh::Reserve(int count) {
    if (shadowCapacity_ >= count) return;
    // Doubling keeps growth rare: 33 shadows raise the capacity from 32 to 64. Growing wipes both
    // arrays, which is fine since AddShadow has already set dirty_ and the quads are written anew.
    shadowCapacity_ = std::max(shadowCapacity_ * 2, count);
    vertices_.assign(static_cast<size_t>(shadowCapacity_) * 4, Zemble::Vector3::zero);
    uvs_.assign(static_cast<size_t>(shadowCapacity_) * 4, Zemble::Vector2());
}

void SimpleShadowMesh::LateUpdate() {
    Reserve(static_cast<int>(shadows_.size()));
    if (!dirty_) {
        const bool any = std::any_of(shadows_.begin(), shadows_.end(), [](const SimpleShadow* s) { return s->Dirty; });
        if (!any) return;
        dirty_ = true;
    }
    int quads = 0;
    for (SimpleShadow* shadow : shadows_) {
        // Only visible shadows take a quad number, so the quads lie packed from 0 and leftovers
        // behind them are not indexed.
        if (shadow->Visible) shadow->UpdateShadowMesh(vertices_, uvs_, quads++);
        shadow->Dirty = false;
    }
    Zemble::Mesh* mesh = mesh_.get();
    // Leaving here keeps dirty_ set, so the rebuild stays pending.
    if (!mesh) return;
    mesh->SetVertices(vertices_);
    mesh->SetUVs(0, uvs_);
    // The indices depend only on the number of quads; moved shadows reuse them.
    if (triangles_.size() != static_cast<size_t>(quads) * 6) {
        triangles_.assign(static_cast<size_t>(quads) * 6, 0);
        for (int q = 0; q < quads; ++q) {
            const int b = q * 4;
            const int quad[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            std::copy(quad, quad + 6, triangles_.begin() + q * 6);
        }
    }
    mesh->SetTriangles(triangles_);
    mesh->RecalculateBounds();
    dirty_ = false;
}

} // namespace Takrel
