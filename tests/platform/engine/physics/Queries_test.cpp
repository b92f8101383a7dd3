/*
 * Tests ray and sphere queries against the 3D colliders, along with layer names, mesh refusal,
 * transform syncing and colliders built from template data. Most tests place shapes at known
 * positions and compare hits with distances worked out by hand. Layer names, trigger handling and
 * auto sync are settings shared by the whole process, so tests that change them set them back
 * before they end.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/SphereCollider.h"
#include "support/LogCapture.h"

// Counts heap allocations, to show a query allocates nothing.
#include "support/CountingNew.inc"

using namespace Zemble;

namespace {

// Places the object before adding the collider, so the shape starts out at its final position and
// no later move has to be synced.
template <class T>
T* Make(const Vector3& position, const char* name = "Shape") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->AddComponent<T>();
}

// A unit quad in the x-z plane at the origin whose front faces up.
Mesh* UpQuad() {
    auto* mesh = Object::Create<Mesh>();
    mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    // The first triangle's edges (0,0,2) and (2,0,2) have the cross product (0,4,0), so this index
    // order faces up. Reversing it would make rays from above miss, because back faces are not
    // hit.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

} // namespace

TEST(LayerMaskTest, BuiltInNamesProgramNamesAndMasks) {
    FrameStepper frames;
    // The name table is shared, so it is reset on entry and again at the end to keep "Actor" from
    // reaching other tests.
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    // An index beyond the 32 layers gives an empty name instead of failing.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    LayerMask::SetLayerName(9, "Actor");
    EXPECT_EQ(LayerMask::NameToLayer("Actor"), 9);
    // A name that is not found adds no bit. Using its -1 result as a shift count would be
    // undefined.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Actor", "Unknown"}), (1 << 0) | (1 << 9));
    testsupport::LogCapture log;
    // Built-in names cannot be replaced: the call logs one error and leaves the table as it was.
    LayerMask::SetLayerName(2, "Mine");
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(log.Count(LogType::Error), 1);
    LayerMask::ResetNames();
}

TEST(RaycastTest, EachShapeGivesPointNormalAndDistance) {
    FrameStepper frames;
    auto* box = Make<BoxCollider>({0, 0, 0});
    box->SetSize({2, 2, 2});
    auto* sphere = Make<SphereCollider>({10, 0, 0});
    auto* capsule = Make<CapsuleCollider>({20, 0, 0});  // radius 0.5, height 2, along y
    auto* mesh = Make<MeshCollider>({30, 0, 0});
    mesh->SetSharedMesh(UpQuad());

    struct Case {
        const char* name;
        Collider* target;
        Vector3 origin, direction, point, normal;
        float distance;
    };
    // Each distance runs from the origin to the surface, not to the centre. The box top is at y =
    // 1, so a ray from y = 5 travels 4; the sphere's near side is at z = -0.5, so a ray from z =
    // -5 travels 4.5.
    const Case cases[] = {
        {"box from above", box, {0, 5, 0}, {0, -1, 0}, {0, 1, 0}, {0, 1, 0}, 4},
        {"box from the side", box, {-5, 0.5f, 0}, {1, 0, 0}, {-1, 0.5f, 0}, {-1, 0, 0}, 4},
        {"sphere", sphere, {10, 0, -5}, {0, 0, 1}, {10, 0, -0.5f}, {0, 0, -1}, 4.5f},
        {"capsule cap", capsule, {20, 5, 0}, {0, -1, 0}, {20, 1, 0}, {0, 1, 0}, 4},
        {"capsule side", capsule, {15, 0.2f, 0}, {1, 0, 0}, {19.5f, 0.2f, 0}, {-1, 0, 0}, 4.5f},
        {"mesh front face", mesh, {30.5f, 3, 0}, {0, -1, 0}, {30.5f, 0, 0}, {0, 1, 0}, 3},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray(c.origin, c.direction), hit));
        EXPECT_EQ(hit.collider, c.target);
        EXPECT_EQ(hit.transform, c.target->transform());
        ExpectVec(hit.point, c.point);
        ExpectVec(hit.normal, c.normal);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
    // The mesh's back faces are not hit; rotated and scaled boxes are.
    EXPECT_FALSE(Physics::Raycast(Ray({30.5f, -3, 0}, {0, 1, 0})));
    // Height 2 scaled by 3 puts the top at y = 3, so the ray from y = 10 travels 7. Turning about
    // y leaves the top's normal pointing up.
    box->transform()->SetLocalScale({1, 3, 1});
    box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.distance, 7, 1e-4f);
    ExpectVec(hit.normal, {0, 1, 0});
}

TEST(RaycastTest, RaysFromInsideAndFilters) {
    FrameStepper frames;
    auto* box = Make<BoxCollider>({0, 0, 0});
    auto* sphere = Make<SphereCollider>({0, 0, 5});
    auto* capsule = Make<CapsuleCollider>({0, 0, 10});
    // From inside each solid shape: no hit on that shape (the ray goes on to the next one).
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, sphere);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1})));
    // Starts off the capsule's axis but within its 0.5 radius, and runs along its length without a
    // hit on the way out.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10.2f}, {0, 1, 0})));

    // Distance limit, infinite distance.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -3}, {0, 0, 1}), 2.0f));
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, -1e5f}, {0, 0, 1}), Physics::kInfinity));

    // Layers: "Ignore Raycast" is left out by default; masks choose.
    Ray ray({0, 0, -3}, {0, 0, 1});
    box->gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, sphere);
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider, box);
    // With the box on layer 2 and the others on layer 4, a mask holding only bit 0 matches nothing
    // on the ray.
    sphere->gameObject()->SetLayer(4);
    capsule->gameObject()->SetLayer(4);
    EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::kInfinity, 1 << 0));
    // Back on the default layer, the box is again the nearest candidate, which the trigger checks
    // below rely on.
    box->gameObject()->SetLayer(0);

    // Triggers: the global setting, and each query's own choice.
    box->SetIsTrigger(true);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, box);
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, sphere);
    // An explicit choice in the call wins over the global setting, in both directions: Collide
    // while it is off, Ignore while it is on.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, box);
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, sphere);

    // Disabled colliders and inactive objects are never hit.
    sphere->SetEnabled(false);
    capsule->gameObject()->SetActive(false);
    // Only the box is left, and it is still a trigger; it is hit because the global setting is on
    // again.
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, box);
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    EXPECT_TRUE(Physics::RaycastAll(ray).empty());
    // Enabling the sphere again must bring it back into queries without making a new collider.
    sphere->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(ray, hit));
}

TEST(RaycastTest, AllAndNonAllocKeepTheNearest) {
    FrameStepper frames;
    // Boxes are created from far to near, z = 30 down to 3, so creation order is the reverse of
    // distance order and cannot pass for sorting.
    for (int i = 0; i < 10; ++i) Make<BoxCollider>({0, 0, static_cast<float>(10 - i) * 3.0f});
    Ray ray({0, 0, -5}, {0, 0, 1});
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 10u);
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);

    std::array<RaycastHit, 4> results;
    // This unmeasured call lets any first-time setup allocate before the counted call.
    Physics::RaycastNonAlloc(ray, results);  // the world settles its first query
    int n;
    {
        testsupport::AllocationScope counted;
        n = Physics::RaycastNonAlloc(ray, results);
        EXPECT_EQ(counted.Count(), 0);
    }
    ASSERT_EQ(n, 4);
    // With room for 4 of the 10 hits, the buffer must hold the nearest four in order, not the
    // first four found.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(results[i].distance, all[i].distance, 1e-5f) << i;
    std::array<RaycastHit, 20> roomy;
    // The return value is the number of hits written, not the size of the buffer.
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, roomy), 10);
}

TEST(SphereCastTest, AgainstBoxesAndAMesh) {
    FrameStepper frames;
    auto* box = Make<BoxCollider>({0, 0, 0});
    box->SetSize({2, 2, 2});
    auto* mesh = Make<MeshCollider>({10, 0, 0});
    mesh->SetSharedMesh(UpQuad());
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Ray({0, 5, 0}, {0, -1, 0}), 0.5f, hit));
    EXPECT_EQ(hit.collider, box);
    // The distance is how far the sphere's centre moves: it stops at y = 1.5, a radius above the
    // top at y = 1, so 5 - 1.5 = 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-2f);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-2f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-2f);
    // Passing beside the box within the radius still touches it.
    ASSERT_TRUE(Physics::SphereCast(Ray({1.3f, 5, 0}, {0, -1, 0}), 0.5f, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_FALSE(Physics::SphereCast(Ray({1.6f, 5, 0}, {0, -1, 0}), 0.5f, hit));
    ASSERT_TRUE(Physics::SphereCast(Ray({10, 4, 0}, {0, -1, 0}), 0.5f, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-2f);
    // The contact needs 3.5 units of travel, so a limit of 3 ends the cast before it.
    EXPECT_FALSE(Physics::SphereCast(Ray({0, 5, 0}, {0, -1, 0}), 0.5f, hit, 3.0f));
}

TEST(SyncTransformsTest, WithAutoSyncOffAMovedColliderStaysUntilSyncOrStep) {
    FrameStepper frames;
    Physics::SetAutoSyncTransforms(false);
    auto* box = Make<BoxCollider>({0, 0, 0});
    Ray down0({0, 5, 0}, {0, -1, 0}), down10({10, 5, 0}, {0, -1, 0});
    box->transform()->SetPosition({10, 0, 0});
    // The transform has moved, but queries still see the collider at its old place.
    EXPECT_TRUE(Physics::Raycast(down0));
    EXPECT_FALSE(Physics::Raycast(down10));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(down0));
    EXPECT_TRUE(Physics::Raycast(down10));
    box->transform()->SetPosition({0, 0, 0});
    // Moving back is again not seen until the fixed step below brings the physics world up to
    // date.
    EXPECT_TRUE(Physics::Raycast(down10));
    frames.Step(1, 0.02);  // one fixed step
    EXPECT_TRUE(Physics::Raycast(down0));
    EXPECT_FALSE(Physics::Raycast(down10));

    Physics::SetAutoSyncTransforms(true);
    box->transform()->SetPosition({10, 0, 0});
    EXPECT_TRUE(Physics::Raycast(down10));
}

TEST(MeshColliderTest, BadMeshesAreRefusedWithAnError) {
    FrameStepper frames;
    testsupport::LogCapture log;
    auto* mesh = UpQuad();
    // The triangles still use indices up to 3 while only vertices 0 and 1 are left.
    mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}});  // indices now point past the vertices
    auto* collider = Make<MeshCollider>({0, 0, 0});
    collider->SetSharedMesh(mesh);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 3, 0}, {0, -1, 0})));
    EXPECT_TRUE(log.Contains(LogType::Error, "outside its 2 vertices"));
    mesh->SetVertices({{-1, 0, -1}, {-1, NAN, 1}, {1, 0, 1}, {1, 0, -1}});
    // The mesh was edited in place, so the collider is told to read it again.
    collider->Refresh();
    EXPECT_FALSE(Physics::Raycast(Ray({0, 3, 0}, {0, -1, 0})));
    EXPECT_TRUE(log.Contains(LogType::Error, "not a number"));
    mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    collider->Refresh();
    // A refusal is not permanent: a repaired mesh works after Refresh. The ray also lands on x =
    // z, the diagonal both triangles share, and must not slip between them.
    EXPECT_TRUE(Physics::Raycast(Ray({0.5f, 3, 0.5f}, {0, -1, 0})));
}

TEST(ColliderTemplateTest, CollidersReadFromTemplateFieldsAreMetAtTheirSize) {
    FrameStepper frames;
    // Puts the component types in the registry, which the lookups by name below depend on.
    Physics::RegisterComponentTypes();
    const ComponentType* type = ComponentRegistry::Find("BoxCollider");
    ASSERT_NE(type, nullptr);
    GameObject* go = GameObject::Create("FromTemplate");
    // The object stays inactive while its fields are read, so the collider goes live with its
    // template size and not with the default one.
    go->SetActive(false);
    Component* box = go->AddComponent(*type);
    type->ReadFields(*box, nlohmann::json::parse(R"({"m_Size": {"x": 4, "y": 4, "z": 4}, "m_IsTrigger": false})"), SerializeContext{});
    go->SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    // A height of 4 puts the top at y = 2, so the ray from y = 10 travels 8. The default height
    // would give 9.5.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_NEAR(static_cast<BoxCollider*>(box)->bounds().size().x, 4.0f, 1e-4f);
    EXPECT_NE(ComponentRegistry::Find("CapsuleCollider"), nullptr);
    EXPECT_NE(ComponentRegistry::Find("Rigidbody2D"), nullptr);
}

namespace {

// Rays shorter than one unit, and long ones, find what lies within their length.
TEST(PhysicsQueriesTest, ShortRaysMeetWhatLiesWithinTheirLength) {
    FrameStepper frames;
    auto* floor = Make<BoxCollider>(Vector3(0, -0.5f, 0), "Floor");
    floor->SetSize(Vector3(20, 1, 20));
    struct Case {
        float length;
        bool hit;
    };
    // The floor's top is at y = 0, 0.1 below the start. A length of 0.05 falls short and 0.11 just
    // reaches it; the reported distance stays 0.1 however long the ray is.
    for (const Case& c : {Case{0.05f, false}, Case{0.11f, true}, Case{0.3f, true}, Case{0.99f, true}, Case{3.0f, true}}) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(Vector3(0, 0.1f, 0), Vector3::down, hit, c.length), c.hit) << c.length;
        if (c.hit) { EXPECT_NEAR(hit.distance, 0.1f, 1e-5f); }
    }
}

} // namespace
