/*
 * Checks the placement, hierarchy and movement of transforms against positions worked out by hand.
 * Objects are created directly and moved through setters, and the results are read back at once
 * without stepping a frame. The FrameStepper is still constructed first in each test, before any
 * object is created.
 */
#include <gtest/gtest.h>

#include "support/EngineTestSupport.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"

using namespace Zemble;
using EngineTests::LogCapture;

namespace {
// Compares component by component with a tolerance, since rotations through Euler angles and
// matrices leave small rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, WorldPlacementThroughAParent) {
    FrameStepper frames;
    auto* parent = GameObject::Create("Parent")->transform();
    auto* child = GameObject::Create("Child")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 0, 1});

    ExpectNear(child->position(), {12, 0, 0});  // rotated +z becomes +x, scaled by 2
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // The three kinds of conversion differ in what they apply: a point takes scale, rotation and
    // position, a vector takes scale and rotation, and a direction takes rotation only. So (0,0,1)
    // becomes (12,0,0), (2,0,0) and (1,0,0) in turn.
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent->InverseTransformVector({2, 0, 0}), {0, 0, 1});
    ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(child->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero), child->position());
    ExpectNear(child->worldToLocalMatrix().MultiplyPoint3x4(child->position()), Vector3::zero);

    child->SetPosition({10, 4, 0});
    // The offset from the parent is (0,4,0); the turn about y leaves it as it is, and the scale of
    // 2 halves it.
    ExpectNear(child->localPosition(), {0, 2, 0});
}

TEST(Transform, SetParentKeepsWorldOrLocalPlacement) {
    FrameStepper frames;
    auto* parent = GameObject::Create("Parent")->transform();
    parent->SetLocalPosition({5, 0, 0});
    parent->SetLocalScale({2, 1, 1});
    auto* a = GameObject::Create("A")->transform();
    a->SetLocalPosition({1, 0, 0});
    auto* b = GameObject::Create("B")->transform();
    b->SetLocalPosition({1, 0, 0});

    a->SetParent(parent);          // world placement stays
    ExpectNear(a->position(), {1, 0, 0});
    // Keeping world x = 1 below a parent at 5 with x scale 2 takes a local x of (1 - 5) / 2 = -2.
    ExpectNear(a->localPosition(), {-2, 0, 0});
    ExpectNear(a->lossyScale(), {1, 1, 1});
    b->SetParent(parent, false);   // local placement stays
    ExpectNear(b->localPosition(), {1, 0, 0});
    // The local x of 1 is doubled and added to the parent's 5.
    ExpectNear(b->position(), {7, 0, 0});
    a->SetParent(nullptr);
    ExpectNear(a->position(), {1, 0, 0});
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Transform, ChildrenOrderSiblingIndexAndLoops) {
    FrameStepper frames;
    LogCapture log;
    auto* root = GameObject::Create("Root")->transform();
    std::vector<Transform*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(GameObject::Create(n)->transform());
        kids.back()->SetParent(root);
    }
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_EQ(kids[2]->GetSiblingIndex(), 2);
    // Moving c to the front shifts the others back, giving c, a, b.
    kids[2]->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), kids[2]);
    EXPECT_EQ(root->GetChild(1), kids[0]);
    kids[2]->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), kids[2]);
    // From a, b, c the first child goes to the end, giving b, c, a.
    kids[0]->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(root->GetChild(2), kids[0]);
    EXPECT_THROW(root->GetChild(3), IndexOutOfRangeException);

    // The new parent is a child of root, so the call is refused: it logs an error and leaves the
    // hierarchy unchanged.
    root->SetParent(kids[1]);  // would make a loop
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "its own ancestor"));
    EXPECT_TRUE(kids[1]->IsChildOf(root));
    EXPECT_EQ(kids[1]->root(), root);

    Ref<GameObject> doomed = kids[1]->gameObject();
    Object::DestroyImmediate(doomed.get());
    // The parent drops a destroyed child at once, with no frame in between.
    EXPECT_EQ(root->childCount(), 2);
}

TEST(Transform, LookAtTranslateAndRotate) {
    FrameStepper frames;
    auto* t = GameObject::Create("Eye")->transform();
    t->LookAt(Vector3(0, 0, -5));
    ExpectNear(t->forward(), {0, 0, -1});
    t->SetRotation(Quaternion::identity);
    t->Rotate(Vector3(0, 90, 0));
    ExpectNear(t->forward(), {1, 0, 0});
    // Translate works in the object's own space unless told otherwise, so after the turn its z
    // axis is world x.
    t->Translate(Vector3(0, 0, 2));  // along its own forward
    ExpectNear(t->position(), {2, 0, 0});
    t->Translate(Vector3(0, 0, 2), Space::World);
    ExpectNear(t->position(), {2, 0, 2});
    // Undoes the earlier quarter turn, which brings the three axes back to the world's.
    t->Rotate(Vector3::up, -90, Space::World);
    ExpectNear(t->forward(), {0, 0, 1});
    ExpectNear(t->right(), {1, 0, 0});
    ExpectNear(t->up(), {0, 1, 0});
}
