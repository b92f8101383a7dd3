/*
 * Collides against the triangles of a mesh. Ray and bounds queries read the mesh itself, while
 * BuildShape checks its triangles and copies them, scaled, into a Bullet shape. Without a mesh the
 * ray misses, the bounds shrink to the pose's position and there is no shape.
 */
#include "platform/engine/physics/MeshCollider.h"

#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/physics/ColliderShape.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::MeshCollider, ZEMBLE_FIELD_NAMED("m_Mesh", mesh_))

namespace Zemble {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

bool MeshCollider::RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Mesh* mesh = mesh_.get();
    if (!mesh) return false;
    const auto& v = mesh->vertices();
    const auto& tri = mesh->triangles();
    // In mesh space the ray keeps its parameter, and which side a face shows does not change.
    Vector3 o = ToLocalPoint(ray.origin);
    Vector3 d = ToLocalVector(ray.direction);
    // Starts at the limit and shrinks with each hit, so one test covers both range and nearest. On
    // equal t the later triangle wins.
    float best = maxDistance;
    Vector3 bestNormal;
    bool found = false;
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        // A negative index turns into a huge unsigned value, so the upper check below skips it as
        // well.
        std::size_t ia = static_cast<std::size_t>(tri[i]), ib = static_cast<std::size_t>(tri[i + 1]),
                    ic = static_cast<std::size_t>(tri[i + 2]);
        if (ia >= v.size() || ib >= v.size() || ic >= v.size()) continue;
        const Vector3 &a = v[ia], &b = v[ib], &c = v[ic];
        Vector3 e1 = b - a, e2 = c - a;
        Vector3 n = Vector3::Cross(e1, e2);
        if (Vector3::Dot(n, d) >= 0.0f) continue;  // back face or edge-on
        // Solves for t and for the weights u and w of b and c. With a = (0, 0, 0), b = (1, 0, 0),
        // c = (0, 1, 0), o = (0.25, 0.25, 2) and d = (0, 0, -1): det = 1, u = 0.25, w = 0.25, t =
        // 2.
        Vector3 p = Vector3::Cross(d, e2);
        float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        float inv = 1.0f / det;
        Vector3 s = o - a;
        float u = Vector3::Dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        Vector3 q = Vector3::Cross(s, e1);
        float w = Vector3::Dot(d, q) * inv;
        if (w < 0.0f || u + w > 1.0f) continue;
        float t = Vector3::Dot(e2, q) * inv;
        if (t < 0.0f || t > best) continue;
        best = t;
        bestNormal = n;
        found = true;
    }
    if (!found) return false;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = NormalToWorld(bestNormal);
    return true;
}

Bounds MeshCollider::BoundsAtPose() const {
    const Mesh* mesh = mesh_.get();
    // Without vertices lo and hi would stay infinite.
    if (!mesh || mesh->vertices().empty()) return Bounds(worldPose().position, Vector3::zero);
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    for (const Vector3& p : mesh->vertices()) {
        Vector3 w = ToWorldPoint(p);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape() const {
    const Mesh* mesh = mesh_.get();
    if (!mesh) return nullptr;
    const auto& v = mesh->vertices();
    const auto& tri = mesh->triangles();
    // No mesh or no triangles gives null without a log entry; the checks below log an error.
    if (tri.empty()) return nullptr;
    for (const Vector3& p : v) {
        if (!Finite(p)) {
            Debug::LogError("MeshCollider: the mesh \"" + mesh->name() + "\" has a vertex that is not a number; refused", this);
            return nullptr;
        }
    }
    // The copy loop reads i + 1 and i + 2 unguarded and relies on this check and the index check
    // after it.
    if (tri.size() % 3 != 0) {
        Debug::LogError("MeshCollider: the mesh \"" + mesh->name() + "\" has a triangle list not in threes; refused", this);
        return nullptr;
    }
    for (int index : tri) {
        if (index < 0 || static_cast<std::size_t>(index) >= v.size()) {
            Debug::LogError("MeshCollider: the mesh \"" + mesh->name() + "\" has index " + std::to_string(index) +
                                " outside its " + std::to_string(v.size()) + " vertices; refused",
                            this);
            return nullptr;
        }
    }
    auto shape = std::make_unique<ColliderShape>();
    shape->triangles = std::make_unique<btTriangleMesh>();
    // Scale is multiplied into the vertices, so the shape fits only the scale it was built at.
    const Vector3& s = worldPose().scale;
    for (std::size_t i = 0; i < tri.size(); i += 3) {
        shape->triangles->addTriangle(ToBt(Vector3::Scale(v[tri[i]], s)), ToBt(Vector3::Scale(v[tri[i + 1]], s)),
                                      ToBt(Vector3::Scale(v[tri[i + 2]], s)));
    }
    // The shape keeps a pointer to the triangles rather than a copy, so both live in the same
    // ColliderShape.
    shape->shape = std::make_unique<btBvhTriangleMeshShape>(shape->triangles.get(), true);
    return shape;
}

} // namespace Zemble
