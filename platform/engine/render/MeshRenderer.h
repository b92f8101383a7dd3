#pragma once
// MeshRenderer: draws its object's MeshFilter mesh; its bounds are the mesh's.
#include "platform/engine/render/Renderer.h"

namespace Zemble {

class Mesh;

class MeshRenderer : public Renderer {
    ZEMBLE_COMPONENT(MeshRenderer, Renderer)
public:
    // The MeshFilter's mesh (null without one).
    Mesh* mesh() const;
    Bounds localBounds() const override;
    Mesh* drawnMesh() const override { return mesh(); }
};

} // namespace Zemble
