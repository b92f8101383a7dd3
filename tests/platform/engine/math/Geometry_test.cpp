/*
 * Fixes the conventions of the basic shapes: which side of a plane is positive, which edges count
 * as inside, and what a ray query reports on a miss. Expected values are small enough to work out
 * by hand. Within a test, several checks build on one shape that is changed step by step, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include "support/MathTestUtil.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Plane.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Rect.h"

using namespace Zemble;

TEST(Plane, ConstructionAndDistances) {
    // Built from a normal and a point. The normal is scaled to unit length, and distance is
    // -dot(normal, point) = -3, so a point's signed distance is its dot product with the normal
    // plus distance: 10 - 3 = 7.
    Plane ground(Vector3(0, 2, 0), Vector3(0, 3, 0));
    EXPECT_VEC3_NEAR(ground.normal, 0, 1, 0, 0);
    EXPECT_FLOAT_EQ(ground.distance, -3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(5, 10, 5)), 7.0f);
    EXPECT_TRUE(ground.GetSide(Vector3(0, 4, 0)));
    // A point lying on the plane is not on its positive side.
    EXPECT_FALSE(ground.GetSide(Vector3(0, 3, 0)));
    EXPECT_TRUE(ground.SameSide(Vector3(0, 1, 0), Vector3(9, 2, 9)));
    EXPECT_VEC3_NEAR(ground.ClosestPointOnPlane(Vector3(1, 10, 2)), 1, 3, 2, 1e-6f);

    // Three points: normal is Cross(b - a, c - a).
    Plane p(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
    EXPECT_VEC3_NEAR(p.normal, 0, 1, 0, 1e-6f);
    EXPECT_FLOAT_EQ(p.flipped().normal.y, -1.0f);

    // The offset's part along the normal is added to distance: -3 + 1 = -2, which describes the
    // plane y = 2.
    Plane moved = Plane::Translate(ground, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(moved.distance, -2.0f);
}

TEST(Plane, Raycast) {
    Plane ground(Vector3::up, Vector3::zero);
    float enter = -1;
    // The ray scales its direction to unit length, so enter is a true distance, 5 and not 2.5.
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -2, 0)), enter));
    EXPECT_FLOAT_EQ(enter, 5.0f);
    // A hit behind the origin returns false but still writes the negative distance; a parallel ray
    // writes 0. The return value alone tells a hit from a miss.
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, 1, 0)), enter));
    EXPECT_FLOAT_EQ(enter, -5.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3(1, 0, 0)), enter));
    EXPECT_FLOAT_EQ(enter, 0.0f);
    Ray r(Vector3(1, 1, 1), Vector3(0, 0, 10));
    EXPECT_VEC3_NEAR(r.direction, 0, 0, 1, 0);
    EXPECT_VEC3_NEAR(r.GetPoint(2), 1, 1, 3, 0);
}

TEST(Rect, EdgesContainsAndOverlaps) {
    Rect r(1, 2, 3, 4);
    EXPECT_FLOAT_EQ(r.xMax(), 4);
    EXPECT_FLOAT_EQ(r.yMax(), 6);
    EXPECT_TRUE(r.center().Equals(Vector2(2.5f, 4)));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));    // minimum edge inside
    EXPECT_FALSE(r.Contains(Vector2(4, 3)));   // maximum edge outside
    EXPECT_TRUE(r.Overlaps(Rect(3, 5, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(4, 2, 1, 1)));  // touching only
    // Covers the same area as r, but from the opposite corner with negative sizes. Such a rect
    // contains and overlaps nothing here unless the extra argument allows inversion.
    Rect inverted(4, 6, -3, -4);
    EXPECT_FALSE(inverted.Contains(Vector3(2, 3, 0)));
    EXPECT_TRUE(inverted.Contains(Vector3(2, 3, 0), true));
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));

    Rect edges = r;
    edges.SetXMin(0);  // the far edge stays
    EXPECT_FLOAT_EQ(edges.width, 4);
    EXPECT_FLOAT_EQ(edges.xMax(), 4);
    edges.SetYMax(10);
    EXPECT_FLOAT_EQ(edges.height, 8);
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), r);

    EXPECT_TRUE(Rect::NormalizedToPoint(r, Vector2(0.5f, 1)).Equals(Vector2(2.5f, 6)));
    // Factors are clamped to 0..1 in both directions, so (2, -1) lands on the corner (4, 2).
    EXPECT_TRUE(Rect::NormalizedToPoint(r, Vector2(2, -1)).Equals(Vector2(4, 2)));
    EXPECT_TRUE(Rect::PointToNormalized(r, Vector2(2.5f, 0)).Equals(Vector2(0.5f, 0)));
    EXPECT_EQ(r.ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)");
}

TEST(Bounds, GrowAndQuery) {
    Bounds b(Vector3(0, 0, 0), Vector3(2, 4, 6));
    EXPECT_VEC3_NEAR(b.extents, 1, 2, 3, 0);
    EXPECT_VEC3_NEAR(b.min(), -1, -2, -3, 0);
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_VEC3_NEAR(b.min(), -1, -2, -3, 0);
    EXPECT_VEC3_NEAR(b.max(), 3, 2, 3, 0);
    EXPECT_VEC3_NEAR(b.center, 1, 0, 0, 0);
    // The added box reaches from y = 9 to 11, so the total now spans -2 to 11, a height of 13.
    b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
    EXPECT_VEC3_NEAR(b.max(), 3, 11, 3, 0);
    // Adds 2 to the full size, not to each side: (4, 13, 6) becomes (6, 15, 8).
    b.Expand(2);
    EXPECT_VEC3_NEAR(b.size(), 6, 15, 8, 1e-6f);

    Bounds unit(Vector3::zero, Vector3::one);
    EXPECT_TRUE(unit.Contains(Vector3(0.5f, 0.5f, 0.5f)));  // surface counts
    EXPECT_FALSE(unit.Contains(Vector3(0.6f, 0, 0)));
    EXPECT_TRUE(unit.Intersects(Bounds(Vector3(1, 0, 0), Vector3::one)));  // touching
    EXPECT_FALSE(unit.Intersects(Bounds(Vector3(1.1f, 0, 0), Vector3::one)));
    EXPECT_VEC3_NEAR(unit.ClosestPoint(Vector3(3, 0.2f, -4)), 0.5f, 0.2f, -0.5f, 0);
    EXPECT_FLOAT_EQ(unit.SqrDistance(Vector3(2.5f, 0, 0)), 4.0f);
    EXPECT_FLOAT_EQ(unit.SqrDistance(Vector3::zero), 0.0f);
    EXPECT_EQ(unit.ToString(), "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)");
}

TEST(Bounds, IntersectRay) {
    Bounds box(Vector3(0, 0, 10), Vector3(2, 2, 2));
    float d = 0;
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3::zero, Vector3::forward), d));
    EXPECT_FLOAT_EQ(d, 9.0f);
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3::zero, Vector3::back), d));
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(0, 2, 0), Vector3::forward), d));  // parallel, outside the slab
    // From inside, the distance is that of the entry face behind the origin: z = 9 seen from z =
    // 10 gives -1.
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(0, 0, 10), Vector3::forward), d));   // from inside
    EXPECT_FLOAT_EQ(d, -1.0f);
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(-5, 0, 5), Vector3(1, 0, 1)), d));
    EXPECT_NEAR(d, 4.0f * 1.41421356f, 1e-4f);  // enters through the x = -1 and z = 9 edge
    // Before scaling the direction, x is inside the box for steps 4 to 6 and z for steps 9 to 11;
    // the spans never meet, so the ray misses.
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3(1, 0, 1))));
}
