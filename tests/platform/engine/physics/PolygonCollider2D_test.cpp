/*
 * Tests whether points lie inside a 2D polygon made of one or more paths. The same U-shaped
 * collider is used throughout: first in place, then moved, scaled and offset, and finally with a
 * second path as a hole, so each stage builds on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/PolygonCollider2D.h"

using namespace Zemble;

TEST(PolygonCollider2D, OverlapPointOnAConcaveShapeWithAHole) {
    FrameStepper frames;
    auto* go = GameObject::Create("Shape");
    auto* polygon = go->AddComponent<PolygonCollider2D>();
    // A U: the notch between the arms (x 1..3, y 1..4) is outside.
    polygon->SetPoints({{0, 0}, {0, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 4}, {4, 4}, {4, 0}});
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case u[] = {{{0.5f, 2}, true}, {{3.5f, 3}, true}, {{2, 0.5f}, true}, {{2, 2}, false}, {{2, 3.9f}, false},
                      {{-0.1f, 2}, false}, {{5, 1}, false}, {{2, -1}, false}};
    for (const Case& c : u) EXPECT_EQ(polygon->OverlapPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;

    // Moved, scaled and offset: the points follow the object.
    go->transform()->SetPosition({10, 20, 5});
    go->transform()->SetLocalScale({2, 2, 1});
    polygon->SetOffset({1, 0});
    // Undoing position and scale gives (1.5, 2), and undoing the offset gives (0.5, 2), in the
    // left arm. The next point comes back to (2, 2), in the notch.
    EXPECT_TRUE(polygon->OverlapPoint({10 + 2 * 1.5f, 20 + 2 * 2}));
    EXPECT_FALSE(polygon->OverlapPoint({10 + 2 * 3, 20 + 2 * 2}));

    // A second path inside the base cuts a hole.
    go->transform()->SetPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    polygon->SetOffset({0, 0});
    // Raising the count keeps path 0, so the U stays and path 1 can be filled in.
    polygon->SetPathCount(2);
    polygon->SetPath(1, {{1.5f, 0.2f}, {1.5f, 0.8f}, {2.5f, 0.8f}, {2.5f, 0.2f}});
    // This point counted as inside in the table above; lying within both paths now makes it
    // outside.
    EXPECT_FALSE(polygon->OverlapPoint({2, 0.5f}));
    EXPECT_TRUE(polygon->OverlapPoint({1.2f, 0.5f}));
    EXPECT_EQ(polygon->GetTotalPointCount(), 12);
    EXPECT_THROW(polygon->GetPath(2), ArgumentOutOfRangeException);
}
