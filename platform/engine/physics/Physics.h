#pragma once
// Physics: queries against the colliders, the world's settings, and the step that moves
// bodies and reports triggers. The step runs in the engine's fixed step (when autoSimulation
// is on) or by hand through Simulate.
//
// The world keeps its own copy of collider poses. With autoSyncTransforms (the default) every
// query and step first takes the transforms that changed; with it off a moved collider is met
// at its old place until SyncTransforms() or the next step.
#include <limits>
#include <span>
#include <vector>

#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/RaycastHit.h"

namespace Zemble {

class Collider;
class Rigidbody;

// UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
    static bool autoSimulation();
    static void SetAutoSimulation(bool value);
    // Speeds into a surface below this do not bounce.
    static float bounceThreshold();
    static void SetBounceThreshold(float value);

    // The nearest hit along the ray within maxDistance (infinity allowed).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hits, as many as `results` holds, nearest first; returns how many. Allocates
    // nothing.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere of `radius` swept along the ray; colliders it starts in are not hit.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Takes every changed transform into the world now.
    static void SyncTransforms();
    // One step of `step` seconds: bodies move and meet colliders, then trigger callbacks.
    static void Simulate(float step);

    // Links every physics component type in, so object templates can name them (call once at
    // start-up).
    static void RegisterComponentTypes();

    // Collider and body bookkeeping (their OnEnable/OnDisable).
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static void Register(Rigidbody* body);
    static void Unregister(Rigidbody* body);
    static void MarkShapeChanged();
};

} // namespace Zemble
