/*
 * Finds the mesh to draw through a cached filter lookup and takes the local bounds from it.
 */
#include "platform/engine/render/MeshRenderer.h"

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshFilter.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::MeshRenderer)

namespace Zemble {

Mesh* MeshRenderer::mesh() const {
    // The starting epoch of UINT64_MAX differs from the counter, so the first call looks up.
    if (filterEpoch_ != MeshFilter::Epoch() || (filter_ && !filter_->IsAlive())) {
        filter_ = gameObject()->GetComponent<MeshFilter>();
        filterEpoch_ = MeshFilter::Epoch();
    }
    return filter_ ? filter_->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    Mesh* m = mesh();
    return m ? m->bounds() : Renderer::localBounds();
}

} // namespace Zemble
