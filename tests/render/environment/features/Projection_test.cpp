/*
 * Runs three projector features by hand and checks the frustum they build, the texture matrix they
 * give the projector's material and the draws they queue. A test makes a projector, hands it to a
 * feature and calls Execute with the fixture's context. Execute only queues work, so a test either
 * reads the queue count straight away or submits the render context first and then reads the frame
 * log. The fixture's camera, render context and log are shared by the features within a test, so a
 * second run needs the log cleared to be counted on its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/Projector.h"
#include "render/environment/features/Projection.h"
#include "render/environment/features/ProjectorEx.h"
#include "render/environment/features/ShadowProject.h"
#include "tests/render/environment/features/FeatureTestSupport.h"

using namespace Vesk::Rendering::SRP;
using Zemble::Matrix4x4;
using Zemble::Projector;
using Zemble::Vector3;
using Zemble::Vector4;

namespace {

// Adds a projector of known shape and a way to apply its matrix; the camera, the context and the
// log come from the base fixture.
class ProjectionTest : public featurerun::FeatureTest {
protected:
    // With these values the orthographic half height is 1 and the half width 1 * 2 = 2, over
    // depths 1 to 10. The field of view matters only for the perspective shape. The material is
    // what the features draw receivers with, and tests recognise it in the log by name.
    Projector* MakeProjector(bool orthographic, const Vector3& position, const Zemble::Quaternion& rotation) {
        auto* go = Zemble::GameObject::Create("projector");
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
        auto* p = go->AddComponent<Projector>();
        p->orthographic = orthographic;
        p->orthographicSize = 1.0f;
        p->aspectRatio = 2.0f;
        p->nearClipPlane = 1.0f;
        p->farClipPlane = 10.0f;
        p->fieldOfView = 60.0f;
        p->material = Zemble::Material::Create(Zemble::Shader::Create("Test/Projector"));
        return p;
    }
    // Point through the matrix with the perspective divide: (u, v).
    static Zemble::Vector2 Uv(const Matrix4x4& m, const Vector3& world) {
        // The fourth component of 1 makes this a point, so the translation in the matrix applies.
        // The divide by h.w is what makes a perspective matrix give the same u and v along a ray,
        // so the point must not have h.w at zero.
        const Vector4 h = m * Vector4(world.x, world.y, world.z, 1.0f);
        return Zemble::Vector2(h.x / h.w, h.y / h.w);
    }
};

TEST_F(ProjectionTest, AnOrthographicFrustumOfAspectTwoAndSizeOneSpansTwoByOne) {
    Projector* p = MakeProjector(true, Vector3(), Zemble::Quaternion::identity);
    Projection projection;
    projection.SetProjector(p);
    // Corner index is plane * 4 + corner: 0 to 3 are near, 4 to 7 far. Within a plane the upper
    // bit picks right and the lower bit picks top, so 7 is far, right, top.
    const auto& c = projection.frustumCorners;
    for (int plane = 0; plane < 2; ++plane) {
        const float z = plane == 0 ? 1.0f : 10.0f;
        EXPECT_EQ(c[size_t(plane * 4 + 0)], Vector3(-2, -1, z));
        EXPECT_EQ(c[size_t(plane * 4 + 1)], Vector3(-2, 1, z));
        EXPECT_EQ(c[size_t(plane * 4 + 2)], Vector3(2, -1, z));
        EXPECT_EQ(c[size_t(plane * 4 + 3)], Vector3(2, 1, z));
    }
    // The lighter feature uses the orthographic shape whatever the projector says.
    p->orthographic = false;
    // A 60 degree perspective would put the far top at 10 * tan(30) = 5.77, so a corner of (2, 1,
    // 10) can only come from the orthographic size.
    ProjectorEx ex(p);
    EXPECT_EQ(ex.frustumCorners[7], Vector3(2, 1, 10));
    // Compared for equality and not with HasFlag, so an additional flag would fail here too.
    EXPECT_EQ(ex.GetAttributeFlag(context), AttributeFlag::Intermediate);
}

TEST_F(ProjectionTest, PlanesFaceInwardsAndTheTextureMatrixMapsTheFrustumOntoTheUnitSquare) {
    for (bool orthographic : {true, false}) {
        // Moved and turned on purpose: with an identity transform, local and world corners would
        // be equal and a skipped transform would go unnoticed.
        Projector* p = MakeProjector(orthographic, Vector3(3, 4, 5), Zemble::Quaternion::Euler(90, 30, 0));
        Projection projection;
        projection.SetProjector(p);
        projection.isDrawReceiver = false;  // the matrix is set all the same
        projection.Execute(PassEvent::BeforeEarlyDrawPass, context);

        // Halfway between the near distance 1 and the far distance 10, on the axis, so it lies
        // inside whatever the shape. A plane facing outwards would give it a negative distance.
        const Vector3 centre = p->transform()->position() + p->transform()->forward() * 5.5f;
        for (const auto& plane : projection.frustumPlanes) EXPECT_GT(plane.GetDistanceToPoint(centre), 0.0f) << orthographic;
        // One unit behind the projector and so two units behind the near plane, which is index 4.
        const Vector3 outside = p->transform()->position() - p->transform()->forward() * 1.0f;
        EXPECT_LT(projection.frustumPlanes[4].GetDistanceToPoint(outside), 0.0f) << "behind the near plane";

        const Matrix4x4 m = p->material->GetMatrix("_ProjectionMatrix");
        // World corners keep the order of the local ones. Corner 6 is far, right, bottom: 6 % 4 =
        // 2 gives u = 1 and 6 % 2 = 0 gives v = 0. Near corner 2 must give the same pair, which
        // holds for perspective only after the divide.
        const auto& w = projection.worldCorners;
        for (size_t i = 0; i < 8; ++i) {
            const Zemble::Vector2 uv = Uv(m, w[i]);
            const float u = (i % 4) >= 2 ? 1.0f : 0.0f;
            const float v = (i % 2) == 1 ? 1.0f : 0.0f;
            EXPECT_NEAR(uv.x, u, 1e-4) << orthographic << " corner " << i;
            EXPECT_NEAR(uv.y, v, 1e-4) << orthographic << " corner " << i;
        }
        const Zemble::Vector2 mid = Uv(m, centre);
        EXPECT_NEAR(mid.x, 0.5f, 1e-4);
        EXPECT_NEAR(mid.y, 0.5f, 1e-4);
        EXPECT_EQ(renderContext.queuedCount(), 0u) << "no receivers drawn";
    }
}

TEST_F(ProjectionTest, TheReceiversInsideTheFrustumAreDrawnWithTheProjectorMaterial) {
    // Camera at the origin looking down +z; the projector looks down onto the box at z = 20.
    Projector* p = MakeProjector(true, Vector3(0, 5, 20), Zemble::Quaternion::Euler(90, 0, 0));
    // The projector looks down from y = 5, so its depth range covers y = 4 to -5, x from -2 to 2
    // and z from 19 to 21. This box is within that; the next one, at x = 30, is not.
    pipelinetest::MakeRenderer("inside", pipelinetest::MakeBox(Vector3(0, 0, 20), Vector3(0.5f, 0.5f, 0.5f)),
                               pipelinetest::LitMaterial(Zemble::Color::white));
    pipelinetest::MakeRenderer("outside", pipelinetest::MakeBox(Vector3(30, 0, 20), Vector3(0.5f, 0.5f, 0.5f)),
                               pipelinetest::LitMaterial(Zemble::Color::white));
    Projection projection;
    projection.SetProjector(p);
    projection.Execute(PassEvent::BeforeEarlyDrawPass, context);
    renderContext.Submit();
    const auto draws = Zemble::FrameLog::instance().Filter("DrawRenderers", Zemble::CommandOp::DrawMesh);
    // One draw means the far box was culled and the near one drawn once, with the projector's
    // material in place of its own lit one.
    ASSERT_EQ(draws.size(), 1u) << Zemble::FrameLog::instance().Dump();
    EXPECT_EQ(draws[0]->material, p->material->name());
}

TEST_F(ProjectionTest, WithoutAMaterialNothingIsDrawnOrRendered) {
    Projector* p = MakeProjector(false, Vector3(), Zemble::Quaternion::identity);
    p->material = nullptr;
    Projection projection;
    projection.SetProjector(p);
    ShadowProject shadow;
    // The layer mask lets everything cast and the caster material is present, so only the
    // projector's missing material can stop this feature.
    shadow.SetProjector(p, -1, Zemble::Material::Create(Zemble::Shader::Create("Test/Caster")), RtDimensionSize::Percent50);
    ProjectorEx ex(p);
    projection.Execute(PassEvent::BeforeEarlyDrawPass, context);
    shadow.Execute(PassEvent::BeforeEarlyDrawPass, context);
    ex.Execute(PassEvent::AfterRenderingOpaques, context);
    // Read before Submitted, which submits the queue: afterwards the count would no longer tell
    // what the features queued.
    EXPECT_EQ(renderContext.queuedCount(), 0u);
    EXPECT_EQ(Submitted({}, Zemble::CommandOp::GetTemporaryRT), 0);
}

TEST_F(ProjectionTest, TheShadowTextureIsRenderedWithoutTheProjectorsOwnLayer) {
    Projector* p = MakeProjector(true, Vector3(0, 5, 20), Zemble::Quaternion::Euler(90, 0, 0));
    // The layer has to be set before SetProjector, because the caster mask is checked right after
    // that call: bits 3 and 5 go in, and only bit 5 is left.
    p->gameObject()->SetLayer(3);
    auto* caster = Zemble::Material::Create(Zemble::Shader::Create("Test/Caster"));
    ShadowProject shadow;
    shadow.SetProjector(p, (1 << 3) | (1 << 5), caster, RtDimensionSize::Percent50);
    EXPECT_EQ(shadow.casterLayers, 1 << 5);
    EXPECT_EQ(shadow.rtDimensionSize, RtDimensionSize::Percent50);
    EXPECT_EQ(shadow.casterMaterial.get(), caster);

    auto* box = pipelinetest::MakeRenderer("hero", pipelinetest::MakeBox(Vector3(0, 0, 20), Vector3(0.5f, 0.5f, 0.5f)),
                                           pipelinetest::LitMaterial(Zemble::Color::white));
    box->SetLayer(5);
    shadow.Execute(PassEvent::BeforeEarlyDrawPass, context);
    renderContext.Submit();
    auto& log = Zemble::FrameLog::instance();
    const auto temporaries = log.Filter({}, Zemble::CommandOp::GetTemporaryRT);
    ASSERT_EQ(temporaries.size(), 1u) << log.Dump();
    EXPECT_EQ(temporaries[0]->width, Cameras::renderWidth / 2);
    const auto draws = log.Filter("DrawRenderers", Zemble::CommandOp::DrawMesh);
    // The same box is drawn twice, once into the shadow texture as a caster and once as a
    // receiver. The order matters, since the receiver draw reads the texture the caster draw
    // fills.
    ASSERT_EQ(draws.size(), 2u) << log.Dump();
    EXPECT_EQ(draws[0]->material, caster->name()) << "casters first, with the caster material";
    EXPECT_EQ(draws[1]->material, p->material->name());
    EXPECT_EQ(log.Filter({}, Zemble::CommandOp::ReleaseTemporaryRT).size(), 1u) << "released after the receivers";

    box->SetLayer(3);  // the projector's own layer: received on, never cast
    // Without this the two draws of the first run would be counted as well, giving 3 in place of
    // 1.
    log.Clear();
    shadow.Execute(PassEvent::BeforeEarlyDrawPass, context);
    renderContext.Submit();
    EXPECT_EQ(log.Filter("DrawRenderers", Zemble::CommandOp::DrawMesh).size(), 1u) << log.Dump();
}

} // namespace
