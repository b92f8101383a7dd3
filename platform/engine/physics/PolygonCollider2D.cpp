/*
 * Keeps a polygon as a list of paths and answers point tests and box sizes from them. The points
 * stay unscaled in the object's space: OverlapPoint brings the world point to them, while
 * WorldHalfExtents carries their reach out by the scale. The constructor and SetPathCount leave at
 * least one path, which the header's first-path accessors need.
 */
#include "platform/engine/physics/PolygonCollider2D.h"

#include <cmath>
#include <string>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::PolygonCollider2D, ZEMBLE_FIELD_NAMED("m_Points", paths_))

namespace Zemble {

PolygonCollider2D::PolygonCollider2D() {
    // A unit square around the object's origin until points are given.
    paths_.push_back({{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}});
}

void PolygonCollider2D::CheckIndex(int index) const {
    if (index < 0 || index >= pathCount())
        throw ArgumentOutOfRangeException("Path " + std::to_string(index) + " does not exist; the collider has " +
                                          std::to_string(pathCount()) + " paths.");
}

// Growing keeps the present paths, and shrinking drops the last ones.
void PolygonCollider2D::SetPathCount(int count) { paths_.resize(static_cast<std::size_t>(count < 1 ? 1 : count)); }

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    CheckIndex(index);
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    CheckIndex(index);
    paths_[static_cast<std::size_t>(index)] = std::move(points);
}

int PolygonCollider2D::GetTotalPointCount() const {
    int n = 0;
    for (const auto& p : paths_) n += static_cast<int>(p.size());
    return n;
}

bool PolygonCollider2D::OverlapPoint(const Vector2& point) const {
    if (!transform()) return false;
    // Uses the object's own depth, so the point lies level with the object before its transform is
    // undone.
    Vector3 world(point.x, point.y, transform()->position().z);
    Vector3 local3 = transform()->InverseTransformPoint(world);
    Vector2 p(local3.x - offset_.x, local3.y - offset_.y);
    bool inside = false;
    // Even-odd rule over every edge of every path.
    for (const auto& path : paths_) {
        std::size_t n = path.size();
        if (n < 3) continue;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2& a = path[i];
            const Vector2& b = path[j];
            // One end counts as above and the other does not, so a corner shared by two edges is
            // not counted double and a level edge never reaches the division. For the default
            // square and p = (0, 0), the crossing at x = 0.5 flips once and the one at -0.5 does
            // not: inside.
            if ((a.y > p.y) != (b.y > p.y)) {
                float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (p.x < x) inside = !inside;
            }
        }
    }
    return inside;
}

Vector2 PolygonCollider2D::WorldHalfExtents() const {
    float hx = 0, hy = 0;
    for (const auto& path : paths_)
        for (const Vector2& v : path) {
            // Reach is measured from the origin, not the path's middle: x from 1 to 3 gives a half
            // width of 3.
            hx = std::fmax(hx, std::fabs(v.x));
            hy = std::fmax(hy, std::fabs(v.y));
        }
    Vector2 s = Scale2();
    return Vector2(hx * s.x, hy * s.y);
}

} // namespace Zemble
