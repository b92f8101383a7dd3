#pragma once
// SkinnedMeshRenderer: a mesh deformed by bone transforms. Each vertex is moved by up to four
// bones: bone.localToWorld * bindpose, weighted, then brought into the renderer's space.
#include <vector>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"

namespace Zemble {




class SkinnedMeshRenderer : public Renderer {
    ZEMBLE_COMPONENT(SkinnedMeshRenderer, Renderer)
public:
    Ref<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    // Writes the posed mesh (positions and normals, in this renderer's local space) into
    // `into`, keeping the source's indices, UVs and colours. A bone index past `bones` uses
    // the root bone.
    void BakeMesh(Mesh& into) const;
    Bounds localBounds() const override;
    Mesh* drawnMesh() const override { return sharedMesh.get(); }
};

} // namespace Zemble
