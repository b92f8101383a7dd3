#pragma once
// MeshRenderer: draws its object's MeshFilter mesh; its bounds are the mesh's.
#include <cstdint>

#include "platform/engine/render/Renderer.h"

namespace Zemble {

class Mesh;
class MeshFilter;

class MeshRenderer : public Renderer {
    ZEMBLE_COMPONENT(MeshRenderer, Renderer)
public:
    // The MeshFilter's mesh (null without one).
    Mesh* mesh() const;
    Bounds localBounds() const override;
    Mesh* drawnMesh() const override { return mesh(); }

private:
    // The filter found last, looked up again once a mesh filter was made or destroyed anywhere
    // (asked for at every draw; the mesh itself is read from the filter each time).
    mutable MeshFilter* filter_ = nullptr;
    mutable uint64_t filterEpoch_ = UINT64_MAX;
};

} // namespace Zemble
