/*
 * Meets rays with a height grid and builds the library's heightfield from the same samples. A ray
 * is taken into local space, clipped to the grid's horizontal extent and walked cell by cell,
 * testing two triangles in each until one is hit. Bounds and shape come from the same data.
 * Without data there are no ray hits and no shape, and the bounds shrink to a point.
 */
#include "platform/engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

ZEMBLE_REGISTER_COMPONENT(Zemble::TerrainCollider, ZEMBLE_FIELD_NAMED("m_TerrainData", data_))

namespace Zemble {

namespace {

// Ray against triangle (a, b, c) from either side; the parameter t, or a miss.
bool RayTriangle(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, const Vector3& c, float& t, Vector3& normal) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 p = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, p);
    // A determinant near zero means the ray runs along the triangle's plane or the triangle has no
    // area, and the division below would blow up.
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const Vector3 s = o - a;
    const float u = Vector3::Dot(s, p) * inv;
    // u and w are the hit's weights along the two edges; it lies in the triangle when neither is
    // negative and their sum is at most 1.
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    const float w = Vector3::Dot(d, q) * inv;
    if (w < 0.0f || u + w > 1.0f) return false;
    t = Vector3::Dot(e2, q) * inv;
    normal = Vector3::Cross(e2, e1);  // upwards for the grid's winding
    if (normal.y < 0) normal = normal * -1.0f;
    return t >= 0.0f;
}

} // namespace

bool TerrainCollider::RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const TerrainData* data = data_.get();
    if (!data || data->heightmapResolution() < 2) return false;
    const Vector3 o = ToLocalPoint(ray.origin);
    // The direction is not normalised again, so a t found in local space also serves on the world
    // ray when the hit point is made.
    const Vector3 d = ToLocalVector(ray.direction);
    const Vector3 size = data->size();
    const int cells = data->heightmapResolution() - 1;
    const float cx = size.x / float(cells), cz = size.z / float(cells);
    // Turns away zero, negative and NaN sizes before they are used as divisors.
    if (!(cx > 0) || !(cz > 0)) return false;
    auto point = [&](int i, int j) { return Vector3(cx * float(i), data->GetHeight(i, j) * size.y, cz * float(j)); };

    // Clip the ray to the terrain's horizontal extent.
    float t0 = 0.0f, t1 = maxDistance;
    // Narrows t0..t1 to the stretch inside one axis. From origin -10 with direction 0.5 and a
    // range of 0 to 100, it enters at t = 20 and leaves at 220. A ray that does not move along the
    // axis passes only if it starts within the range.
    auto clip = [&](float origin, float dir, float lo, float hi) {
        if (std::fabs(dir) < 1e-12f) return origin >= lo && origin <= hi;
        float a = (lo - origin) / dir, b = (hi - origin) / dir;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!clip(o.x, d.x, 0.0f, size.x) || !clip(o.z, d.z, 0.0f, size.z)) return false;

    // Walk the cells the ray's horizontal path crosses, nearest first.
    const Vector3 start = o + d * t0;
    // A start on the far edge would floor to one cell too many: 1000 with cells of 31.25 gives 32,
    // clamped to 31.
    int i = std::clamp(int(std::floor(start.x / cx)), 0, cells - 1);
    int j = std::clamp(int(std::floor(start.z / cz)), 0, cells - 1);
    const int stepI = d.x > 0 ? 1 : -1, stepJ = d.z > 0 ? 1 : -1;
    // Gives the t of the next grid line, measured from the ray's origin so that it compares
    // directly with t1. From 10 with direction 0.5 in cell 0 of size 31.25, that is 42.5, and
    // later lines follow every 62.5. Infinity keeps an axis without movement from being stepped.
    auto next = [&](float origin, float dir, int cell, int step, float cellSize) {
        if (std::fabs(dir) < 1e-12f) return INFINITY;
        const float boundary = cellSize * float(step > 0 ? cell + 1 : cell);
        return (boundary - origin) / dir;
    };
    float nextI = next(o.x, d.x, i, stepI, cx), nextJ = next(o.z, d.z, j, stepJ, cz);
    const float dI = std::fabs(d.x) < 1e-12f ? INFINITY : cx / std::fabs(d.x);
    const float dJ = std::fabs(d.z) < 1e-12f ? INFINITY : cz / std::fabs(d.z);
    // Crossing the whole grid takes fewer steps than this bound, which guarantees an end.
    for (int guard = 0; guard <= 2 * (cells + 1) + 2; ++guard) {
        const Vector3 p00 = point(i, j), p10 = point(i + 1, j), p01 = point(i, j + 1), p11 = point(i + 1, j + 1);
        float best = INFINITY, t;
        Vector3 n, bestNormal;
        // The cell is split along its p00 to p11 diagonal, and the nearer of the two hits is kept.
        if (RayTriangle(o, d, p00, p11, p10, t, n) && t < best) best = t, bestNormal = n;
        if (RayTriangle(o, d, p00, p01, p11, t, n) && t < best) best = t, bestNormal = n;
        // The small margin lets through a hit right at the clipped entry that rounding put just
        // before t0. Cells come in ray order, so the first hit found ends the walk.
        if (best <= maxDistance && best >= t0 - 1e-4f) {
            hit.distance = best;
            hit.point = ray.GetPoint(best);
            hit.normal = NormalToWorld(bestNormal.normalized());
            return true;
        }
        // The next cell begins beyond the extent or the maximum distance.
        if (std::min(nextI, nextJ) > t1) break;
        if (nextI < nextJ) {
            i += stepI;
            nextI += dI;
        } else {
            j += stepJ;
            nextJ += dJ;
        }
        if (i < 0 || j < 0 || i >= cells || j >= cells) break;
    }
    return false;
}

Bounds TerrainCollider::BoundsAtPose() const {
    const TerrainData* data = data_.get();
    if (!data) return Bounds(worldPose().position, Vector3::zero);
    const Vector3 size = data->size();
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    for (float x : {0.0f, size.x})
        for (float y : {0.0f, size.y})
            for (float z : {0.0f, size.z}) {
                // All eight corners are converted because a turned pose can make any of them the
                // extreme one. The height runs from 0 to size.y whatever the samples hold.
                const Vector3 w = ToWorldPoint(Vector3(x, y, z));
                lo = Vector3::Min(lo, w);
                hi = Vector3::Max(hi, w);
            }
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

std::unique_ptr<ColliderShape> TerrainCollider::BuildShape() const {
    const TerrainData* data = data_.get();
    if (!data || data->heightmapResolution() < 2) return nullptr;
    const int r = data->heightmapResolution();
    const Vector3 size = data->size();
    auto shape = std::make_unique<ColliderShape>();
    // The library reads the samples through a pointer and makes no copy, so they live in the
    // ColliderShape beside the field.
    shape->heights.resize(size_t(r) * size_t(r));
    float lo = INFINITY, hi = -INFINITY;
    for (int z = 0; z < r; ++z)
        for (int x = 0; x < r; ++x) {
            const float h = data->GetHeight(x, z) * size.y;
            if (!std::isfinite(h)) return nullptr;
            shape->heights[size_t(z) * size_t(r) + size_t(x)] = h;
            lo = std::min(lo, h), hi = std::max(hi, h);
        }
    // Gives a level terrain a thin height range: all zeros become 0 to 0.001.
    if (lo == hi) hi = lo + 1e-3f;
    auto field = std::make_unique<btHeightfieldTerrainShape>(r, r, shape->heights.data(), 1.0f, lo, hi, 1, PHY_FLOAT, false);
    // The library spaces samples one unit apart, so x and z are stretched to the cell size.
    // Heights were already multiplied by size.y, hence the 1.
    field->setLocalScaling(btVector3(size.x / float(r - 1), 1.0f, size.z / float(r - 1)));
    shape->shape = std::move(field);
    // The library centres the field on its bounds; our origin is the grid's first corner.
    shape->localOffset = Vector3(size.x * 0.5f, (lo + hi) * 0.5f, size.z * 0.5f);
    return shape;
}

} // namespace Zemble
