#pragma once
// PolygonCollider2D: a flat shape of one or more closed paths of points (in the object's
// space, shifted by the offset). A point is inside when it is inside an odd number of paths,
// so inner paths cut holes. Overlaps with other shapes use the box around the paths.
#include <vector>

#include "platform/engine/physics/Collider2D.h"

namespace Zemble {

class PolygonCollider2D : public Collider2D {
    ZEMBLE_COMPONENT(PolygonCollider2D, Collider2D)
public:
    PolygonCollider2D();

    // The first path.
    const std::vector<Vector2>& points() const { return paths_.front(); }
    void SetPoints(std::vector<Vector2> value) { paths_.front() = std::move(value); }
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // At least one path; new paths start empty.
    void SetPathCount(int count);
    // Out-of-range indices raise ArgumentOutOfRangeException.
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    int GetTotalPointCount() const;

    // Whether the world point (x, y) is inside, taken into the object's space.
    bool OverlapPoint(const Vector2& point) const;
    Vector2 WorldHalfExtents() const override;

    std::vector<std::vector<Vector2>> paths_;

private:
    void CheckIndex(int index) const;
};

} // namespace Zemble
