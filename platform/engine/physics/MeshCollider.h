#pragma once
// MeshCollider: the triangles of a mesh, hit on their front faces only (the side the
// clockwise winding faces). A mesh with indices outside its vertices or with positions that
// are not numbers is refused with an error (the collider then meets nothing).
#include "platform/engine/physics/Collider.h"
#include "platform/engine/assets/Mesh.h"

namespace Zemble {

class MeshCollider : public Collider {
    ZEMBLE_COMPONENT(MeshCollider, Collider)
public:
    Mesh* sharedMesh() const { return mesh_.get(); }
    void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; ShapeChanged(); }
    // The mesh's vertices changed: take them again.
    void Refresh() { ShapeChanged(); }

protected:
    bool RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds BoundsAtPose() const override;
    std::unique_ptr<ColliderShape> BuildShape() const override;

private:
    Ref<Mesh> mesh_;
};

} // namespace Zemble
