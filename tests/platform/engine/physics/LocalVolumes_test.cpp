/*
 * Checks how colliders report their closest point and how local volumes use that distance to fade
 * their settings. The first test fixes the geometry for boxes, spheres, capsules and disabled
 * colliders. The second moves a viewer away from a box volume and reads the blended value from a
 * stack that is reused between updates, so each update must replace the former result.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeManager.h"
#include "platform/engine/render/VolumeShapeQuery.h"
#include "platform/engine/render/VolumeStack.h"

using namespace Zemble;

namespace {

// A minimal volume setting with one parameter. Registering the parameter in the constructor makes
// it part of the component's blended set; its initial 0 is what the stack shows when no volume
// counts.
class Haze : public VolumeComponent {
public:
    Haze() { Register({&density}); }
    ClampedFloatParameter density{0.0f, 0.0f, 1.0f};
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST(ColliderClosestPoint, BoxesAndSpheresExactlyOthersByBounds) {
    FrameStepper frames;
    auto* boxObject = GameObject::Create("box");
    boxObject->transform()->SetPosition(Vector3(10, 0, 0));
    boxObject->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    boxObject->transform()->SetLocalScale(Vector3(2, 1, 1));
    auto* box = boxObject->AddComponent<BoxCollider>();  // 1 x 1 x 1, scaled along its x: world z
    // After the quarter turn the box reaches 0.5 along world x and y but 1 along z, so the nearest
    // point to z = 5 is at z = 1.
    ExpectNear(box->ClosestPoint(Vector3(10, 0, 5)), Vector3(10, 0, 1));
    // Outside on two axes at once: x is limited to 10 + 0.5 and y to 0.5, which gives a point on
    // an edge.
    ExpectNear(box->ClosestPoint(Vector3(13, 3, 0)), Vector3(10.5f, 0.5f, 0));
    ExpectNear(box->ClosestPoint(Vector3(10.1f, 0.2f, 0.3f)), Vector3(10.1f, 0.2f, 0.3f));  // inside

    auto* sphereObject = GameObject::Create("sphere");
    auto* sphere = sphereObject->AddComponent<SphereCollider>();
    sphere->SetRadius(2.0f);
    ExpectNear(sphere->ClosestPoint(Vector3(0, 10, 0)), Vector3(0, 2, 0));
    // A point inside the sphere is its own closest point and is not pushed out to the surface.
    ExpectNear(sphere->ClosestPoint(Vector3(0.5f, 0, 0)), Vector3(0.5f, 0, 0));

    auto* capsuleObject = GameObject::Create("capsule");
    capsuleObject->transform()->SetPosition(Vector3(0, 0, 20));
    auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
    Vector3 p = capsule->ClosestPoint(Vector3(0, 0, 30));
    // The expected value comes from the capsule's bounds and not from its curved surface. The
    // query is straight along z, where the two agree.
    EXPECT_NEAR(p.z, capsule->bounds().max().z, 1e-4f);

    box->SetEnabled(false);  // does not count: the point itself
    ExpectNear(box->ClosestPoint(Vector3(10, 0, 5)), Vector3(10, 0, 5));
}

// A local volume counts fully inside its colliders and fades over its blend distance.
TEST(LocalVolumes, BlendByTheTriggersDistanceFromTheColliders) {
    FrameStepper frames;
    auto* profile = Object::Create<VolumeProfile>();
    // The override marks density as set by this profile; 0.8 differs from the default 0, so a
    // volume that counts can be told from one that does not.
    profile->Add<Haze>(true)->density.Override(0.8f);

    auto* area = GameObject::Create("area");
    auto* collider = area->AddComponent<BoxCollider>();
    collider->SetSize(Vector3(10, 10, 10));
    auto* volume = area->AddComponent<Volume>();
    volume->isGlobal = false;
    volume->blendDistance = 4.0f;
    volume->sharedProfile = profile;
    // The blending below needs a shape query to measure distance to colliders, so the test stops
    // here if none is available.
    ASSERT_TRUE(VolumeShapeQuery::available());

    auto* viewer = GameObject::Create("viewer");
    VolumeStack stack;
    struct Case {
        Vector3 at;
        float density;
    };
    // The 10-unit box has its face at x = 5. At x = 7 the viewer is 2 of 4 units out, so the
    // weight is 1 - 2 / 4 and the density 0.8 * 0.5 = 0.4. At x = 9 the weight has reached 0.
    const Case cases[] = {
        {{0, 0, 0}, 0.8f},     // inside
        {{5, 0, 0}, 0.8f},     // on the face
        {{7, 0, 0}, 0.4f},     // halfway through the blend distance
        {{9, 0, 0}, 0.0f},     // at its end
        {{30, 0, 0}, 0.0f},    // far away
    };
    for (const Case& c : cases) {
        viewer->transform()->SetPosition(c.at);
        VolumeManager::Update(stack, viewer->transform(), -1);
        EXPECT_NEAR(stack.GetComponent<Haze>()->density.value(), c.density, 1e-4f) << c.at;
    }

    // Without a trigger, or without colliders, a local volume does not count.
    viewer->transform()->SetPosition(Vector3::zero);
    VolumeManager::Update(stack, nullptr, -1);
    EXPECT_EQ(stack.GetComponent<Haze>()->density.value(), 0.0f);
    collider->SetEnabled(false);
    VolumeManager::Update(stack, viewer->transform(), -1);
    EXPECT_EQ(stack.GetComponent<Haze>()->density.value(), 0.0f);
}
