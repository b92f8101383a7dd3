#pragma once
// The result of a physics query: what was hit, where, and how far along the ray.
#include "platform/engine/math/Vector3.h"

namespace Zemble {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vector3 normal;
    Vector3 point;
    // The collider's body, if it has one; transform is the collider's.
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

} // namespace Zemble
