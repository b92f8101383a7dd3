/*
 * Checks when a blob shadow is drawn, how large it is and which batch it joins. A shadow component
 * registers with a shared manager, which keeps one mesh object per material and gives a visible
 * shadow one quad in it. Tests change the position, the renderer or the quality override, then
 * step a frame before looking, because registration and mesh are brought up to date by the frame.
 * Lost ground or a realtime shadow unregisters the blob, while leaving the camera's view merely
 * removes its quad.
 */
#include "actors/movement/SimpleShadow.h"

#include <gtest/gtest.h>

#include "MovementWorld.h"
#include "actors/movement/SimpleShadowMesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/pipeline/driver/QualitySettingOverride.h"

namespace {

using actortests::MovementWorld;
using Takrel::SimpleShadow;
using Takrel::SimpleShadowManager;
using Zemble::Vector3;
using Vesk::Rendering::SRP::QualitySettingOverride;

class SimpleShadowTest : public ::testing::Test, public MovementWorld {
protected:
    // The camera stands at (0, 10, -10) and looks at the origin, so shadows placed near the origin
    // are in view. A new material per test gives that test a batch of its own in the shared
    // manager.
    void SetUp() override {
        auto* eye = Zemble::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition(Vector3(0, 10, -10));
        eye->transform()->LookAt(Vector3::zero);
        eye->AddComponent<Zemble::Camera>();
        blob = Material("Blob");
    }
    // The override is static and outlasts a test; left at 1 it could push aside the blobs of the
    // next one.
    void TearDown() override { QualitySettingOverride::SetOverrideSupportShadow(-1); }

    static Zemble::Material* Material(const char* name) {
        auto* m = Zemble::Material::Create(Zemble::Shader::Create("Takrel/BlobShadow"));
        m->SetName(name);
        return m;
    }
    SimpleShadow* Shadowed(const Vector3& at, Zemble::Material* material) {
        auto* go = Zemble::GameObject::Create("Walker");
        go->transform()->SetPosition(at);
        auto* shadow = go->AddComponent<SimpleShadow>();
        shadow->SetShadowMaterial(material);
        return shadow;
    }
    Takrel::SimpleShadowMesh* Batch(Zemble::Material* material) { return SimpleShadowManager::Instance().MeshOf(material); }
    // A quad is two triangles, hence six indices. The batch is dereferenced unchecked, so call
    // this once a frame has registered a shadow with that material.
    int Quads(Zemble::Material* material) { return Batch(material)->mesh()->indexCount() / 6; }

    Zemble::Material* blob = nullptr;
};

TEST_F(SimpleShadowTest, OneUnitUpGivesAHalfSizeQuadAndGroundLevelAFullOne) {
    Ground(-10, 10, -10, 10, 0);
    auto* shadow = Shadowed(Vector3(0, 1, 0), blob);
    shadow->offset = 0;
    frames.Step();
    ASSERT_EQ(Quads(blob), 1);
    const auto& v = Batch(blob)->mesh()->vertices();
    // The first two vertices are neighbours along x, so their difference is the quad's width: 0.25
    // at height 1, 0.5 at ground level.
    EXPECT_NEAR(v[1].x - v[0].x, 0.25f, 1e-5f) << "half of 0.5";
    EXPECT_NEAR(v[0].y, 0.0f, 1e-4f);
    shadow->transform()->SetPosition(Vector3(0, 0, 0));
    frames.Step();
    EXPECT_NEAR(Batch(blob)->mesh()->vertices()[1].x - Batch(blob)->mesh()->vertices()[0].x, 0.5f, 1e-5f);
}

TEST_F(SimpleShadowTest, OneBatchObjectPerMaterial) {
    Ground(-10, 10, -10, 10, 0);
    Shadowed(Vector3(0, 0, 0), blob);
    Shadowed(Vector3(1, 0, 0), blob);
    auto* other = Material("Round");
    Shadowed(Vector3(2, 0, 0), other);
    frames.Step();
    EXPECT_EQ(Batch(blob)->gameObject()->name(), "ShadowMesh: Blob");
    EXPECT_EQ(Batch(blob)->shadowCount(), 2);
    EXPECT_EQ(Quads(blob), 2);
    EXPECT_NE(Batch(other), Batch(blob));
    EXPECT_EQ(Batch(other)->shadowCount(), 1);
}

TEST_F(SimpleShadowTest, AShadowThatLostItsGroundRejoinsWhenGroundComesBack) {
    Ground(-10, 0, -10, 10, 0);
    Ground(5, 15, -10, 10, 0);
    auto* shadow = Shadowed(Vector3(-2, 0, 0), blob);
    // Rules out realtime shadows as a cause, so the ground alone decides registration here.
    shadow->checkRealtimeShadow = false;
    frames.Step();
    EXPECT_TRUE(shadow->IsRegistered());
    shadow->transform()->SetPosition(Vector3(2, 0, 0));  // over the gap
    // x = 2 lies in the gap between 0 and 5. The shadow leaves its batch but must go on looking
    // for ground, or it could not rejoin at x = 7.
    frames.Step();
    EXPECT_FALSE(shadow->IsRegistered());
    EXPECT_EQ(Quads(blob), 0);
    shadow->transform()->SetPosition(Vector3(7, 0, 0));
    frames.Step();
    EXPECT_TRUE(shadow->IsRegistered());
    EXPECT_EQ(Quads(blob), 1);
}

TEST_F(SimpleShadowTest, RealtimeShadowsPushTheBlobAsideAndBackAndOffViewTakesNoQuad) {
    Ground(-100, 100, -100, 100, 0);
    QualitySettingOverride::SetOverrideSupportShadow(1);
    auto* shadow = Shadowed(Vector3(0, 0, 0), blob);
    frames.Step();
    EXPECT_FALSE(shadow->IsRegistered());
    QualitySettingOverride::SetOverrideSupportShadow(0);
    frames.Step();
    EXPECT_TRUE(shadow->IsRegistered());
    EXPECT_EQ(Quads(blob), 1);

    // The ground reaches z = -100, so the shadow still has ground here and stays registered; just
    // `Visible` and the quad go.
    shadow->transform()->SetPosition(Vector3(0, 0, -50));  // behind the camera
    frames.Step();
    EXPECT_TRUE(shadow->IsRegistered());
    EXPECT_FALSE(shadow->Visible);
    EXPECT_EQ(Quads(blob), 0);

    // With shadows on, only a relative renderer the pipeline draws into its shadow map pushes
    // the blob aside: one that casts and sits in the shadow-caster layer.
    shadow->transform()->SetPosition(Vector3(0, 0, 0));
    // Three settings follow: not casting with mask 1 | 4, casting with mask 1, then casting with 1
    // | 4. The blob gives way in the last one alone, which shows that both conditions are needed.
    auto* renderer = shadow->gameObject()->AddComponent<Zemble::MeshRenderer>();
    renderer->shadowCastingMode = Zemble::ShadowCastingMode::Off;
    renderer->renderingLayerMask = 1 | 4;
    shadow->relativeRenderer = Zemble::Ref<Zemble::Renderer>(renderer);
    QualitySettingOverride::SetOverrideSupportShadow(1);
    frames.Step();
    EXPECT_TRUE(shadow->IsRegistered());
    renderer->shadowCastingMode = Zemble::ShadowCastingMode::On;
    renderer->renderingLayerMask = 1;
    frames.Step();
    EXPECT_TRUE(shadow->IsRegistered()) << "casting, but outside the shadow-caster layer";
    renderer->renderingLayerMask = 1 | 4;
    frames.Step();
    EXPECT_FALSE(shadow->IsRegistered());
}

} // namespace
