#pragma once
// The result of a physics ray cast: what was hit, where, and how far along the ray.
#include "platform/engine/math/Vector3.h"

namespace Zemble {

class Component;
class Transform;

struct RaycastHit {
    Component* collider = nullptr;
    float distance = 0;
    Vector3 normal;
    Vector3 point;
    Component* rigidbody = nullptr;
    Transform* transform = nullptr;
};

} // namespace Zemble
