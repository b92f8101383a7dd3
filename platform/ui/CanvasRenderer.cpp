/*
 * Keeps its own copy of a mesh's vertices and indices, with materials and pop materials in lists
 * that grow on demand, for Canvas to read when it builds its draw list. Group alpha is not cached
 * here: it is worked out from the parents at each call.
 */
#include "platform/ui/CanvasRenderer.h"

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/ui/CanvasGroup.h"

namespace Zemble {

ZEMBLE_REGISTER_COMPONENT_WITH(CanvasRenderer, (ComponentOptions().DisallowMultiple().Requires<RectTransform>()))

void CanvasRenderer::SetMesh(const Mesh* mesh) {
    // Emptied first, so a null mesh leaves nothing to draw.
    vertices_.clear();
    indices_.clear();
    if (!mesh) return;
    const auto& positions = mesh->vertices();
    const auto& colors = mesh->colors();
    const auto& uv0 = mesh->uv(0);
    vertices_.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vertices_[i].position = positions[i];
        // A mesh may have fewer colours or UVs than positions; vertices past the end keep the
        // UIVertex defaults.
        if (i < colors.size()) vertices_[i].color = Color32(colors[i]);
        if (i < uv0.size()) vertices_[i].uv0 = Vector4(uv0[i].x, uv0[i].y, 0, 0);
    }
    indices_ = mesh->triangles();
}

void CanvasRenderer::Clear() {
    vertices_.clear();
    indices_.clear();
}

void CanvasRenderer::SetMaterialCount(int count) { materials_.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }

void CanvasRenderer::SetMaterial(Material* material, int index) {
    if (index < 0) return;
    // Setting index 2 on an empty list makes the count 3, with null materials at 0 and 1.
    if (index >= materialCount()) materials_.resize(static_cast<std::size_t>(index) + 1);
    materials_[index] = material;
}

Material* CanvasRenderer::GetMaterial(int index) const {
    return index >= 0 && index < materialCount() ? materials_[index].get() : nullptr;
}

void CanvasRenderer::SetPopMaterialCount(int count) { popMaterials_.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }

void CanvasRenderer::SetPopMaterial(Material* material, int index) {
    if (index < 0) return;
    if (index >= popMaterialCount()) popMaterials_.resize(static_cast<std::size_t>(index) + 1);
    popMaterials_[index] = material;
}

Material* CanvasRenderer::GetPopMaterial(int index) const {
    return index >= 0 && index < popMaterialCount() ? popMaterials_[index].get() : nullptr;
}

float CanvasRenderer::GetInheritedAlpha() const {
    float alpha = 1.0f;
    for (Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group neither dims nor stops the walk.
            if (!g->isActiveAndEnabled()) continue;
            alpha *= g->alpha();
            // Only flags the stop, so other groups on the same object still count. With 0.5 here
            // and 0.5 on the parent the result is 0.25, or 0.5 if this group ignores its parents.
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    return alpha;
}

} // namespace Zemble
