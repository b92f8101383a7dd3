/*
 * Checks the mirror feature in two ways: by calling its matrix functions directly, and by
 * rendering whole frames with it registered and reading what was drawn into its texture. The
 * fixture keeps a camera above a plane, and boxes differ in height, rendering layer, queue or
 * shader so that one property at a time decides whether they are reflected. Other tests watch what
 * the feature borrows from the frame, such as the culling results, the camera's matrices and the
 * culling direction, and expect it back once the pass is over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/environment/features/Reflection.h"
#include "tests/render/environment/features/FeatureTestFixture.h"

using namespace featuretest;

namespace {

// Couples a plane transform with the main camera of the base fixture and turns the frame log into
// readable rows of reflected draws.
class ReflectionTest : public FeatureTest {
protected:
    // The base constructor has already made the camera and run one frame, so this position counts
    // from the next Render. At height 2 the camera stands in front of a level plane at the origin.
    ReflectionTest() {
        main->transform()->SetPosition(Zemble::Vector3(0, 2, -5));
        plane = Zemble::GameObject::Create("Plane")->transform();
    }
    // The position goes into the mesh and not into the object's transform. A negative queue leaves
    // a given shader's own queue in place; without a shader the value is passed on to the lit
    // material.
    Zemble::GameObject* Box(const std::string& name, const Zemble::Vector3& at, uint32_t layers, int queue = -1,
                            Zemble::Shader* shader = nullptr) {
        Zemble::Mesh* mesh = MakeBox(at, Zemble::Vector3(0.5f, 0.5f, 0.5f));
        // ReflectedDraws reports meshes by this name, so it must be unique within a test for the
        // rows to tell boxes apart.
        mesh->SetName(name);
        Zemble::Material* material = shader ? Zemble::Material::Create(shader) : LitMaterial(Zemble::Color(1, 1, 1, 1), queue);
        if (shader && queue >= 0) material->SetRenderQueue(queue);
        auto* go = MakeRenderer(name, mesh, material);
        go->GetComponent<Zemble::MeshRenderer>()->renderingLayerMask = layers;
        return go;
    }
    // Meshes drawn into the reflection texture, with their pass names.
    std::vector<std::string> ReflectedDraws() {
        // The texture is found by the property it was requested under, and its logged name is then
        // matched against the colour target of each draw. Rows come out in draw order, for example
        // "Above:Forward".
        const std::string texture = TemporaryName("Reflection", "_ReflectTexture");
        std::vector<std::string> rows;
        for (const BoundDraw& d : Draws()) {
            // A draw may come before the first SetRenderTarget, or into a target with depth only;
            // both give null here and are passed over.
            const auto* color = d.binding ? ColorTarget(*d.binding) : nullptr;
            if (color && color->name == texture) rows.push_back(d.draw->FindResource("mesh")->name + ":" + d.draw->passName);
        }
        return rows;
    }
    Zemble::Transform* plane = nullptr;
};

// Depth after the perspective divide, where -1 is the near plane. The point must not lie in the
// plane of the eye, where w is zero.
float ClipDepth(const Zemble::Matrix4x4& m, const Zemble::Vector3& p) {
    Zemble::Vector4 c = m * Zemble::Vector4(p.x, p.y, p.z, 1.0f);
    return c.z / c.w;
}

} // namespace

TEST_F(ReflectionTest, TheMirrorIsItsOwnInverseAndTheNearPlaneIsTheLiftedPlane) {
    Reflection reflection;
    reflection.SetReflectionPlane(plane, 0.25f);
    for (float tilt : {0.0f, 20.0f, -40.0f}) {
        plane->SetPositionAndRotation(Zemble::Vector3(0.5f, -0.3f, 1.0f), Zemble::Quaternion::Euler(Zemble::Vector3(tilt, 30.0f, 0)));
        // Read again for each tilt, after the plane has moved. With no tilt n is straight up and
        // the camera is 2 - (-0.3) = 2.3 in front, well over the offset of 0.25.
        const Zemble::Vector3 n = plane->up(), p = plane->position();
        // The camera looks at the mirror's front.
        ASSERT_GT(Zemble::Vector3::Dot(n, main->transform()->position() - p), 0.25f) << tilt;
        const Zemble::Matrix4x4 r = Reflection::CalculateReflectionMatrix(n, p);
        // Mirroring twice must lead back to the start. The identity would pass this as well, so
        // the next check sends a point 2 in front of the plane to 2 behind it.
        const Zemble::Matrix4x4 rr = r * r;
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(rr[i], Zemble::Matrix4x4::identity[i], 1e-5f) << tilt << " " << i;
        const Zemble::Vector3 above = p + n * 2.0f;
        EXPECT_LT((r.MultiplyPoint3x4(above) - (p - n * 2.0f)).magnitude(), 1e-4f);

        Zemble::Matrix4x4 view, projection;
        ASSERT_TRUE(reflection.CalculateReflectionMatrices(*main, view, projection));
        // The view is applied first, then the projection, so this takes world points straight to
        // clip space.
        const Zemble::Matrix4x4 vp = projection * view;
        // Points on the plane lifted by the offset land on the near plane.
        const Zemble::Vector3 tangent = Zemble::Vector3::Cross(n, Zemble::Vector3(0.3f, 0.1f, 1.0f)).normalized();
        // The tangent is perpendicular to n, so the three points share the height 0.25 and must
        // share the depth -1. A near plane that is merely at the right distance in one spot would
        // fail at the others.
        for (float t : {-1.0f, 0.0f, 1.5f}) EXPECT_NEAR(ClipDepth(vp, p + n * 0.25f + tangent * t), -1.0f, 1e-3f) << tilt << " " << t;
        // Between the plane and the lifted plane: in front of the near plane (or behind the eye), so clipped.
        const Zemble::Vector3 between = p + n * 0.1f;
        // Kept undivided, because w can be zero or negative here and a divide would flip the sign.
        // For positive w, z < -w says the same as a depth below -1.
        const Zemble::Vector4 c = vp * Zemble::Vector4(between.x, between.y, between.z, 1.0f);
        EXPECT_TRUE(c.w <= 0.0f || c.z < -c.w) << tilt << " " << c.z << " " << c.w;
    }
}

// The matrices are kept between frames: each change of what they are made from must give
// the matrices a fresh feature makes.
TEST_F(ReflectionTest, KeptMatricesFollowThePlaneTheOffsetAndTheCamera) {
    // This one object lives through all the steps, so what it has kept from one step can show up
    // as a wrong result in the next.
    Reflection reflection;
    reflection.SetReflectionPlane(plane, 0.25f);
    // The steps run in order and add up: the offset changes while the plane is still moved and
    // tilted. "again" changes nothing and so asks for the kept matrices themselves.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first", [] {}},
        {"again", [] {}},
        {"plane moved", [&] { plane->SetPosition(Zemble::Vector3(0, -0.5f, 0)); }},
        {"plane tilted", [&] { plane->SetRotation(Zemble::Quaternion::Euler(Zemble::Vector3(15, 0, 0))); }},
        {"offset", [&] { reflection.clipPlaneOffset = 0.5f; }},
        {"camera moved", [&] { main->transform()->SetPosition(Zemble::Vector3(1, 3, -6)); }},
        {"field of view", [&] { main->fieldOfView = 40.0f; }},
        {"view by hand", [&] { main->SetWorldToCameraMatrix(Zemble::Matrix4x4::Translate(Zemble::Vector3(0, -2, 5))); }},
        {"projection by hand", [&] { main->SetProjectionMatrix(Zemble::Matrix4x4::Perspective(50.0f, 1.5f, 0.2f, 80.0f)); }},
        {"both reset", [&] {
             // Takes back the matrices set by hand in the two steps before; the moved camera
             // position and the field of view of 40 stay.
             main->ResetWorldToCameraMatrix();
             main->ResetProjectionMatrix();
         }},
        {"another plane", [&] { reflection.SetReflectionPlane(Zemble::GameObject::Create("Other")->transform(), 0.25f); }},
    };
    for (const auto& [name, change] : steps) {
        change();
        // Has nothing kept from earlier steps. It copies the current plane and offset, so it
        // follows the steps that change those on the long-lived object.
        Reflection fresh;
        fresh.SetReflectionPlane(reflection.reflectionPlane.get(), reflection.clipPlaneOffset);
        Zemble::Matrix4x4 view, projection, freshView, freshProjection;
        ASSERT_TRUE(reflection.CalculateReflectionMatrices(*main, view, projection)) << name;
        ASSERT_TRUE(fresh.CalculateReflectionMatrices(*main, freshView, freshProjection)) << name;
        // Exact equality, since the same inputs through the same arithmetic give the same bits. A
        // tolerance could hide a small change that was not picked up.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(view[i], freshView[i]) << name << " " << i;
            EXPECT_EQ(projection[i], freshProjection[i]) << name << " " << i;
        }
    }
}

// Layer bit 2 or 2097152 (1 << 21) makes a box reflective. Plain has neither, and Below has bit 2
// but lies under the plane. Glass, at queue 3000, shows that transparents are reflected too.
TEST_F(ReflectionTest, DrawsOnlyReflectiveRenderersAboveThePlane) {
    plane->SetPosition(Zemble::Vector3(0, 0, 0));
    Box("Above", Zemble::Vector3(0, 1, 5), 1 | 2);
    Box("RoleAbove", Zemble::Vector3(1.5f, 1, 5), 2097152);
    Box("Below", Zemble::Vector3(0, -2, 5), 1 | 2);
    Box("Plain", Zemble::Vector3(-1.5f, 1, 5), 1);
    Box("Glass", Zemble::Vector3(0, 2, 6), 2, 3000);
    Reflection reflection;
    reflection.SetReflectionPlane(plane, 0.07f);
    Add(&reflection, PassEvent::BeforeEarlyDrawPass);
    Render();
    std::vector<std::string> rows = ReflectedDraws();
    // Sorted so the test does not depend on the order in which opaques and transparents are drawn.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"Above:Forward", "Glass:Forward", "RoleAbove:Forward"})) << Dump();
    // Mirrored views flip the winding, and the camera gets it back.
    auto inverts = Log("Reflection", Zemble::CommandOp::SetInvertCulling);
    // The feature's own buffer holds just the switch to inverted culling. The switch back is
    // logged under another buffer name, so its effect is read from the device after the frame.
    ASSERT_EQ(inverts.size(), 1u);
    EXPECT_TRUE(HasValue(*inverts[0], "invert=true"));
    EXPECT_FALSE(Zemble::GraphicsDevice::current().invertCulling());
}

TEST_F(ReflectionTest, ACustomTagDrawsOnlyOpaquesWithThatTag) {
    // Both boxes have both passes and the same layer, so the queue alone separates them. The
    // expected row also shows that the opaque box does not get its Forward pass.
    Zemble::Shader* shader = TaggedShader("Test/Water", {"Forward", "BaseOnly"});
    Box("Opaque", Zemble::Vector3(0, 1, 5), 2, -1, shader);
    Box("Clear", Zemble::Vector3(1, 1, 5), 2, 3000, shader);
    Reflection reflection;
    reflection.SetReflectionPlane(plane, 0.07f);
    reflection.SetShaderTag("BaseOnly");
    EXPECT_TRUE(reflection.useCustomShaderTag);
    Add(&reflection, PassEvent::BeforeEarlyDrawPass);
    Render();
    EXPECT_EQ(ReflectedDraws(), (std::vector<std::string>{"Opaque:BaseOnly"})) << Dump();
}

TEST_F(ReflectionTest, TheCameraAndTheCullingResultsAreGivenBack) {
    Box("Above", Zemble::Vector3(0, 1, 5), 2);
    Box("Below", Zemble::Vector3(0, -2, 5), 1 | 2);
    Reflection reflection;
    reflection.SetReflectionPlane(plane, 0.07f);
    std::vector<Zemble::Renderer*> before, during, after;
    pipelinetest::RecordingFeature first("First"), last("Last");
    // The three features share one event and run in the order they were added, so these callbacks
    // see the context just before and just after the reflection. The lists are copies, as the
    // context's own list changes in between.
    first.onPass = [&](PassEvent, PipelineContext& c) { before = c.cullingResults.visibleRenderers; };
    last.onPass = [&](PassEvent, PipelineContext& c) {
        after = c.cullingResults.visibleRenderers;
        EXPECT_FALSE(c.camera->hasCustomCullingMatrix());
    };
    Add(&first, PassEvent::BeforeEarlyDrawPass);
    Add(&reflection, PassEvent::BeforeEarlyDrawPass);
    Add(&last, PassEvent::BeforeEarlyDrawPass);
    const Zemble::Matrix4x4 view = main->worldToCameraMatrix(), projection = main->projectionMatrix();
    Render();
    // The camera sees both boxes, though only one is above the plane. A mirrored culling result
    // left behind would therefore show up as a different list.
    EXPECT_EQ(before.size(), 2u);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(main->worldToCameraMatrix().Equals(view));
    EXPECT_TRUE(main->projectionMatrix().Equals(projection));
    // The last buffer puts the camera's own matrices back and culling the right way round.
    int restores = 0;
    // Searches the whole frame and not one buffer, because the restore is not in the buffer that
    // inverted the culling.
    for (const Zemble::FrameLogEntry& e : Zemble::FrameLog::instance().current())
        if (e.op == Zemble::CommandOp::SetInvertCulling && HasValue(e, "invert=false")) ++restores;
    EXPECT_EQ(restores, 1);
}

TEST_F(ReflectionTest, WithoutAPlaneNothingHappens) {
    Box("Above", Zemble::Vector3(0, 1, 5), 2);
    Reflection reflection;
    Add(&reflection, PassEvent::BeforeEarlyDrawPass);
    Render();
    EXPECT_TRUE(Log("Reflection").empty());
    EXPECT_FALSE(main->hasCustomCullingMatrix());
}

TEST_F(ReflectionTest, AGivenTargetReceivesTheReflection) {
    Box("Above", Zemble::Vector3(0, 1, 5), 2);
    // Made and owned by the test. The name is what the log shows for the target, and it lets the
    // draws into it be counted below.
    auto* texture = Zemble::Object::Create<Zemble::RenderTexture>(128, 128, 16);
    texture->SetName("WaterReflection");
    Reflection reflection;
    reflection.SetReflectionPlane(plane, 0.07f);
    reflection.renderTarget = Zemble::RenderTargetIdentifier(texture);
    Add(&reflection, PassEvent::BeforeEarlyDrawPass);
    Render();
    // With a target given, no temporary texture may be requested, so the reflection lands only
    // where the caller asked.
    EXPECT_TRUE(Log("Reflection", Zemble::CommandOp::GetTemporaryRT).empty());
    int into = 0;
    for (const BoundDraw& d : Draws()) {
        const auto* color = d.binding ? ColorTarget(*d.binding) : nullptr;
        if (color && color->name == "WaterReflection") ++into;
    }
    EXPECT_EQ(into, 1) << Dump();
    // Destroyed only after the last frame that draws into it.
    Zemble::Object::DestroyImmediate(texture);
}
