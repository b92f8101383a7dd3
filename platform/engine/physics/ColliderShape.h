#pragma once
// ColliderShape: a collider's shape in the collision library, and the object placing it in the
// world (physics module use only).
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

struct ColliderShape {
    ~ColliderShape();
    // Mesh shapes keep their triangles here (declared first: they outlive the shape).
    std::unique_ptr<btTriangleMesh> triangles;
    // Heightfield shapes read their samples from here.
    std::vector<float> heights;
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    // Where the shape's origin sits relative to the collider's pose (already scaled).
    Vector3 localOffset;
    Quaternion localRotation = Quaternion::identity;
};

btVector3 ToBt(const Vector3& v);
Vector3 FromBt(const btVector3& v);
btQuaternion ToBt(const Quaternion& q);

} // namespace Zemble
