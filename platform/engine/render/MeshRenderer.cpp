#include "platform/engine/render/MeshRenderer.h"

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshFilter.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::MeshRenderer)

namespace Zemble {

Mesh* MeshRenderer::mesh() const {
    MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    Mesh* m = mesh();
    return m ? m->bounds() : Renderer::localBounds();
}

} // namespace Zemble
