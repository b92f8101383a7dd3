/*
 * Exercises the geometry outline component without a running pipeline: the fixture builds a tagged
 * camera and a PipelineContext by hand, and the tests call Execute themselves. Activating the game
 * object puts the component in the Features list. Execute then works against the fixture's
 * renderContext, which has to be submitted before the draws are counted in FrameLog. The shader
 * capability flag and the log are shared by the whole process, so set-up and tear-down both put
 * them into a known state.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GeometryShaderCapability.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "render/environment/scene/GeometryOutlineCom.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"

using Vesk::Rendering::DegradedRectangle;
using Vesk::Rendering::GeometryOutlineCom;
using namespace Vesk::Rendering::SRP;
using Zemble::GameObject;
using Zemble::Ref;
using Zemble::Vector3;

namespace {

class OutlineTest : public ::testing::Test {
protected:
    // The reset runs first so that it cannot undo the settings that follow. The shader is created
    // under the component's own kShaderName before a test makes a component, and the context
    // borrows pointers to the camera and to the fixture's renderContext.
    void SetUp() override {
        PipelineReset::All();
        Zemble::GeometryShaderCapability::SetSupported(true);
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        Zemble::Shader::Create(GeometryOutlineCom::kShaderName);
        auto* cam = GameObject::Create("main");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Zemble::Camera>();
        context.camera = camera;
        context.renderContext = &renderContext;
        mesh = Mesh(3, false);
    }
    // Turns the capability back on because one test switches it off, and the flag would otherwise
    // carry over into later tests. The frame step runs before the pipeline reset, while the test's
    // objects are still set up.
    void TearDown() override {
        Zemble::GeometryShaderCapability::SetSupported(true);
        frames.Step(1);
        PipelineReset::All();
        Zemble::FrameLog::instance().Clear();
    }
    // Builds a mesh with its vertices in a row along x and normals pointing up. Colours are
    // optional because the component treats a mesh without them differently. The function hides
    // the type name inside this class, which is why the type is written Zemble::Mesh here.
    static Zemble::Mesh* Mesh(int vertices, bool colours) {
        auto* m = Zemble::Object::Create<Zemble::Mesh>();
        std::vector<Vector3> v, n;
        std::vector<Zemble::Vector2> uv;
        std::vector<Zemble::Color> c;
        for (int i = 0; i < vertices; ++i) {
            v.emplace_back(float(i), 0, 0);
            n.emplace_back(0, 1, 0);
            uv.emplace_back(0, 0);
            c.push_back(Zemble::Color::white);
        }
        m->SetVertices(v);
        m->SetNormals(n);
        m->SetUVs(0, uv);
        if (colours) m->SetColors(c);
        std::vector<int> triangles;
        // Takes whole groups of three: 3 vertices give {0, 1, 2}, 6 add {3, 4, 5}, and one or two
        // left over form no triangle.
        for (int i = 0; i + 2 < vertices; i += 3) triangles.insert(triangles.end(), {i, i + 1, i + 2});
        m->SetTriangles(triangles);
        return m;
    }
    // The object stays inactive until the renderer has its mesh and the outline its edges, so
    // enabling sees finished data. Activating it earlier would run the registration on a component
    // without edges.
    GeometryOutlineCom* Make(std::vector<DegradedRectangle> edges) {
        auto* go = GameObject::Create("hero");
        go->SetActive(false);
        go->AddComponent<Zemble::SkinnedMeshRenderer>()->sharedMesh = mesh;
        auto* outline = go->AddComponent<GeometryOutlineCom>();
        outline->bakedDegradedRectangles = std::move(edges);
        go->SetActive(true);
        return outline;
    }
    // Submits first, then counts every matching draw logged since the last Clear. The log is not
    // emptied here, so the result adds up over several Execute calls in one test.
    int Draws() {
        renderContext.Submit();
        return int(Zemble::FrameLog::instance().Filter("Geometry Outline", Zemble::CommandOp::DrawProcedural).size());
    }

    Zemble::FrameStepper frames;
    Zemble::Camera* camera = nullptr;
    Zemble::Mesh* mesh = nullptr;
    Zemble::RenderContext renderContext;
    // Holds a raw pointer to renderContext. Members are destroyed in reverse order, so declaring
    // it last makes it go before the object it points to.
    PipelineContext context{nullptr};
};

TEST_F(OutlineTest, ItDrawsOnePointPerEdgeForTheMainCamera) {
    GeometryOutlineCom* outline = Make({{0, 1, 2, 2}, {1, 2, 0, 0}});
    const auto& items = Features::Instance().items();
    // Stops the test here if the list is empty, because the lines below index items[0].
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].camera.get(), camera);
    EXPECT_EQ(items[0].passEvent, PassEvent::AfterRenderingOpaques);
    EXPECT_TRUE(items[0].includeSceneCamera);

    // Both values are changed after activation, so the material checks below show that Execute
    // passes on the current field values.
    outline->outlineWidth = 0.5f;
    outline->enableCrease = false;
    outline->Execute(PassEvent::AfterRenderingOpaques, context);
    renderContext.Submit();
    const auto draws = Zemble::FrameLog::instance().Filter("Geometry Outline", Zemble::CommandOp::DrawProcedural);
    ASSERT_EQ(draws.size(), 1u) << Zemble::FrameLog::instance().Dump();
    EXPECT_EQ(draws[0]->count, 1) << "one instance of the edge points";
    Zemble::Material* m = outline->outlineMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetFloat("_OutlineWidth"), 0.5f);
    EXPECT_EQ(m->GetFloat("_EnableCrease"), 0.0f);
    EXPECT_EQ(m->GetFloat("_ZTest"), 4.0f);
    EXPECT_EQ(m->GetBuffer("_Vertices"), outline->vertices());
    EXPECT_EQ(m->GetBuffer("_DegradedRectangles")->stride(), 16);
    EXPECT_EQ(m->GetBuffer("_Colors"), nullptr) << "a mesh without colours binds no colour buffer";
    EXPECT_EQ(outline->colors(), nullptr);
    EXPECT_EQ(outline->vertices()->count(), 3);

    // Deactivating must take the entry out again, or Features would keep listing a switched-off
    // component.
    outline->gameObject()->SetActive(false);
    EXPECT_TRUE(Features::Instance().items().empty());
}

TEST_F(OutlineTest, WithoutGeometryShadersNothingIsRegistered) {
    // Must come before Make, since the registration being tested happens when Make activates the
    // object.
    Zemble::GeometryShaderCapability::SetSupported(false);
    Make({{0, 1, 2, 2}});
    EXPECT_TRUE(Features::Instance().items().empty());
}

TEST_F(OutlineTest, AnEmptyEdgeListDrawsNothingAndMakesNoBuffers) {
    // The mesh is valid here, so the empty edge list alone is what keeps Execute from creating the
    // vertex and normal buffers.
    GeometryOutlineCom* outline = Make({});
    outline->Execute(PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(outline->vertices(), nullptr);
    EXPECT_EQ(outline->normals(), nullptr);
    EXPECT_EQ(outline->degradedRectangles(), nullptr);
}

TEST_F(OutlineTest, AMeshOfAnotherSizeGetsBuffersOfItsSize) {
    GeometryOutlineCom* outline = Make({{0, 1, 2, 2}});
    outline->Execute(PassEvent::AfterRenderingOpaques, context);
    ASSERT_NE(outline->vertices(), nullptr);
    EXPECT_EQ(outline->vertices()->count(), 3);
    // Changes every buffer size between two Execute calls: vertices and normals go from 3 to 6,
    // edges from 1 to 3, and a colour buffer is needed for the first time. Reusing the old buffers
    // would leave the counts at 3 and 1.
    outline->GetComponent<Zemble::SkinnedMeshRenderer>()->sharedMesh = Mesh(6, true);
    outline->bakedDegradedRectangles = std::vector<DegradedRectangle>{{0, 1, 2, 2}, {3, 4, 5, 5}, {1, 2, 0, 0}};
    outline->Execute(PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(outline->vertices()->count(), 6);
    EXPECT_EQ(outline->normals()->count(), 6);
    EXPECT_EQ(outline->degradedRectangles()->count(), 3);
    ASSERT_NE(outline->colors(), nullptr);
    EXPECT_EQ(outline->outlineMaterial()->GetBuffer("_Colors"), outline->colors());
    // One draw from each of the two Execute calls, as the log was not cleared between them.
    EXPECT_EQ(Draws(), 2);
}

TEST_F(OutlineTest, AnInvisibleCharacterCostsNothing) {
    GeometryOutlineCom* outline = Make({{0, 1, 2, 2}});
    auto* renderer = outline->GetComponent<Zemble::SkinnedMeshRenderer>();
    // Takes the renderer from seen to unseen. Execute must then return before it creates buffers,
    // which the null vertices() below confirms.
    renderer->FinishFrameVisibility(true);
    renderer->FinishFrameVisibility(false);  // seen by no camera in the last frame
    EXPECT_FALSE(outline->isVisible());
    outline->Execute(PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(outline->vertices(), nullptr);
}

} // namespace
