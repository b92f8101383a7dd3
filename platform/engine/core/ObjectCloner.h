#pragma once
// ObjectCloner: the deep copy behind Object::Instantiate (engine use).
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

class ObjectCloner {
public:
    // Copies `original`'s tree as a template tree (no callbacks yet); the copy of the root is
    // returned. Components that cannot be made are logged and left out.
    static GameObject* CopyTree(const GameObject& original);
    // Puts a copied tree in place (under parent, or at the root of the active scene), with a
    // world placement when given, and wakes it up.
    static void Place(GameObject& copy, Transform* parent, const Vector3* worldPosition, const Quaternion* worldRotation);
    static Object* Instantiate(const Object* original, Transform* parent, bool keepWorld, const Vector3* position,
                               const Quaternion* rotation);
    static Object* CloneOther(const Object& original);
};

} // namespace Zemble
