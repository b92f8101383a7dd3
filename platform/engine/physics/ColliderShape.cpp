/*
 * Copies vectors and quaternions component by component between the engine's types and Bullet's;
 * quaternions go only towards Bullet.
 */
#include "platform/engine/physics/ColliderShape.h"

namespace Zemble {

ColliderShape::~ColliderShape() = default;

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

} // namespace Zemble
