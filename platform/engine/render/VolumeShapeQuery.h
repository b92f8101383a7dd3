#pragma once
// VolumeShapeQuery: how far a point is from a local volume's shape. A local volume's shape is
// the colliders on its object, and colliders live in the physics module, which stands on
// this one; so physics hands its distance function in here when it starts (the first
// collider to register does it), and volume blending asks through this seam. Without it (no
// physics in the program) local volumes are never blended.
namespace Zemble {

class GameObject;
struct Vector3;

class VolumeShapeQuery {
public:
    // The distance from the point to the nearest counting collider of the object: 0 inside
    // one, negative when the object has none.
    using Distance = float (*)(const GameObject& object, const Vector3& point);
    static void Set(Distance distance) { distance_ = distance; }
    static bool available() { return distance_ != nullptr; }
    // Negative without a query or colliders.
    static float DistanceTo(const GameObject& object, const Vector3& point) {
        return distance_ ? distance_(object, point) : -1.0f;
    }

private:
    static inline Distance distance_ = nullptr;
};

} // namespace Zemble
