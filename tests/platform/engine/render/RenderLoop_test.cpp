/*
 * Drives small scenes of cameras, renderers, lights and probes through culling, draw selection,
 * recording and submit, and checks what comes out. A camera's culling parameters go through
 * RenderContext::Cull into CullingResults, RendererDrawing::Select turns those into ordered draws,
 * and Emit or DrawRenderers followed by Submit carries the draws into commands and the frame log.
 * Tests that need a whole pipeline install a counting asset and step the engine's frames. Global
 * settings, the current camera, the graphics device and the frame log are shared by the process,
 * so the fixture resets the pipeline state around each test, and tests that change light maps,
 * ambient light or the sky put them back.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/assets/Cubemap.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/Camera.h"
#include "support/render/FrameLogValidator.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/LightProbes.h"
#include "platform/engine/render/LightmapSettings.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderLoop.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/RenderPipelineAsset.h"
#include "platform/engine/render/RenderPipelineManager.h"
#include "platform/engine/render/RendererDrawing.h"
#include "platform/engine/render/Skybox.h"
#include "tests/platform/engine/render/RenderTestFixture.h"

using namespace Zemble;

namespace {

// A forward pipeline in miniature: per camera, set up, cull, draw the opaque "Forward" passes, submit.
class TestPipeline : public RenderPipeline {
public:
    // The counter belongs to the asset that made the pipeline, so the asset must outlive it:
    // OnDispose writes through this pointer.
    explicit TestPipeline(int* disposed) : disposed_(disposed) {}
    void Render(RenderContext& context, const std::vector<Camera*>& cameras) override {
        RenderLoop::BeginFrameRendering(context, cameras);
        for (Camera* camera : cameras) {
            RenderLoop::BeginCameraRendering(context, camera);
            CullingParameters parameters;
            // A camera without usable culling parameters draws nothing, but its begin and end
            // calls still come in pairs, so whatever the begin call set up is wound back.
            if (camera->TryGetCullingParameters(parameters)) {
                context.SetupCameraProperties(camera);
                CullingResults results = context.Cull(parameters);
                // Cull has already sent the "about to be rendered" notices when it returns, so a
                // camera rendered from inside such a notice stores its own count first. Keyed by
                // camera, the two don't overwrite each other.
                lastVisible[camera] = results.visibleRenderers.size();
                context.DrawRenderers(results, DrawingSettings(ShaderTagId("Forward"), SortingCriteria::CommonOpaque),
                                      FilteringSettings(RenderQueueRange::opaque()));
                // Submitting inside the loop runs this camera's queued work before the next camera
                // begins, so the properties set up for one camera are not in force for another's
                // draws.
                context.Submit();
            }
            RenderLoop::EndCameraRendering(context, camera);
        }
        RenderLoop::EndFrameRendering(context, cameras);
        ++frames;
    }
    int frames = 0;
    std::map<Camera*, size_t> lastVisible;

protected:
    void OnDispose() override { ++*disposed_; }

private:
    int* disposed_;
};

// Counts how many pipelines were made from it and how many were disposed of, which lets a test
// tell a change of asset from a mere new frame.
class TestPipelineAsset : public RenderPipelineAsset {
public:
    std::unique_ptr<RenderPipeline> CreatePipeline() override {
        ++created;
        auto pipeline = std::make_unique<TestPipeline>(&disposed);
        // The raw pointer is taken before the return hands ownership to the caller. It is for
        // looking into the pipeline and dangles once that pipeline is destroyed.
        last = pipeline.get();
        return pipeline;
    }
    int created = 0;
    int disposed = 0;
    TestPipeline* last = nullptr;
};

class WillRenderCounter : public ScriptBehaviour {
    ZEMBLE_COMPONENT(WillRenderCounter, ScriptBehaviour)
public:
    // One entry for each notice, holding the camera that was current when it came. The list shows
    // both how often a renderer was announced and to which camera, in order.
    std::vector<Camera*> seenBy;
    int visible = 0, invisible = 0;
    // An optional hook with which a test acts in the middle of a cull, for example by rendering
    // another camera or destroying one.
    std::function<void()> onWillRender;
    void OnWillRenderObject() override {
        // Recorded before the hook runs. If the hook renders a second camera, that camera's notice
        // lands after this one, which gives the order {main, mirror} that the nested test expects.
        seenBy.push_back(Camera::current());
        if (onWillRender) onWillRender();
    }
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(WillRenderCounter)

namespace {
// Notes when its camera begins and ends rendering.
class RenderNotes : public ScriptBehaviour {
    ZEMBLE_COMPONENT(RenderNotes, ScriptBehaviour)
public:
    // Must be set before the camera renders, because both notices write through it without a test
    // for null. Several cameras can share one journal, which then shows how their renders
    // interleave.
    std::vector<std::string>* journal = nullptr;
    void OnPreRender() override { journal->push_back(gameObject()->name() + " pre"); }
    void OnPostRender() override { journal->push_back(gameObject()->name() + " post"); }
};
} // namespace

ZEMBLE_REGISTER_COMPONENT(RenderNotes)

namespace {

class RenderLoopTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RenderLoop::Reset();
        GraphicsSettings::Reset();
        shader = Object::Create<Shader>();
        // The pass order is what the expected lists below rest on: index 0 and index 2 both answer
        // to "Forward", index 1 to "Depth". Selecting "Forward" therefore gives two draws for each
        // material slot, selecting "Depth" gives one.
        ShaderPass forward{"ForwardLit", {{ShaderTagId("LightMode"), ShaderTagId("Forward")}}, 0, {}};
        ShaderPass depth{"DepthOnly", {{ShaderTagId("LightMode"), ShaderTagId("Depth")}}, 0, {}};
        ShaderPass extra{"Outline", {{ShaderTagId("LightMode"), ShaderTagId("Forward")}}, 0, {}};
        shader->SetPasses({forward, depth, extra});
        material = Material::Create(shader);
        material->SetName("Opaque");
        mesh = Object::Create<Mesh>();
        // The three corners span -0.5 to 0.5 on each axis, so the bounds are a unit cube centred
        // on the object's position. The distances and edge cases in the tests count on that half
        // unit of reach.
        mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
        mesh->SetTriangles({0, 1, 2});
        mesh->RecalculateBounds();
    }
    // Undoes SetUp in reverse. Clearing the settings first lets go of the pipeline asset while the
    // loop and the base fixture's scene are still there.
    void TearDown() override {
        GraphicsSettings::Reset();
        RenderLoop::Reset();
        RenderTest::TearDown();
    }
    // A camera at the origin looking down +z.
    Camera* MakeCamera(const char* name, float depth = 0.0f) {
        // With a 90 degree field of view and an aspect of 1, the visible half width equals the
        // depth: at z 10 the view runs from x -10 to 10. That makes the frustum edges in the tests
        // easy to work out by hand.
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->depth = depth;
        camera->aspect = 1.0f;
        camera->fieldOfView = 90.0f;
        camera->farClipPlane = 100.0f;
        return camera;
    }
    // Without a material of its own the renderer shares the fixture's opaque one, so changing that
    // material or its shader reaches all renderers made this way.
    MeshRenderer* MakeRenderer(const char* name, const Vector3& position, Material* with = nullptr) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(with ? with : material);
        return renderer;
    }
    // A failure is reported but does not stop the test: the caller then goes on with default
    // parameters.
    static CullingParameters ParametersOf(Camera* camera) {
        CullingParameters parameters;
        EXPECT_TRUE(camera->TryGetCullingParameters(parameters));
        return parameters;
    }
    static bool Contains(const std::vector<Renderer*>& v, Renderer* r) { return std::find(v.begin(), v.end(), r) != v.end(); }

    // Outlive TearDown, which disposes of their pipeline.
    TestPipelineAsset asset, otherAsset;
    Shader* shader = nullptr;
    Material* material = nullptr;
    Mesh* mesh = nullptr;
};

} // namespace

// All cases stand in one scene and go through a single cull, so each renderer is judged by its own
// position, layer and flags while the others are present.
TEST_F(RenderLoopTest, CullingTable) {
    Camera* camera = MakeCamera("cam");
    // Every layer but 5 is seen. Layer 6 is in the table to show that the mask takes out one bit
    // and not everything above it.
    camera->cullingMask = ~(1 << 5);
    struct Case {
        const char* name;
        Vector3 position;
        int layer;
        bool forceOff, disabled, inactive, expected;
    };
    // Worked with the unit box: "beyond far" begins at z 119.5, past the far plane at 100; "far
    // left" ends at x -49.5 while the view is about 10 wide to each side there; "straddling near"
    // reaches from z -0.2 to 0.8, so part of it lies in front of the near plane and it counts as
    // seen.
    const Case cases[] = {
        {"inside", {0, 0, 10}, 0, false, false, false, true},
        {"behind", {0, 0, -10}, 0, false, false, false, false},
        {"beyond far", {0, 0, 120}, 0, false, false, false, false},
        {"far left", {-50, 0, 10}, 0, false, false, false, false},
        {"straddling left edge", {-10.4f, 0, 10}, 0, false, false, false, true},  // x edge at -10; the box reaches -9.9
        {"straddling near", {0, 0, 0.3f}, 0, false, false, false, true},
        {"masked layer", {0, 0, 10}, 5, false, false, false, false},
        {"other layer", {0, 0, 10}, 6, false, false, false, true},
        {"forced off", {0, 0, 10}, 0, true, false, false, false},
        {"disabled", {0, 0, 10}, 0, false, true, false, false},
        {"inactive", {0, 0, 10}, 0, false, false, true, false},
    };
    // Keeps the address of each case beside its renderer. The array lives to the end of the test,
    // so these pointers stay good.
    std::vector<std::pair<const Case*, MeshRenderer*>> made;
    for (const Case& c : cases) {
        MeshRenderer* r = MakeRenderer(c.name, c.position);
        r->gameObject()->SetLayer(c.layer);
        // The three ways of hiding are set one at a time on otherwise visible renderers at z 10,
        // so a failure names the switch that was ignored.
        r->forceRenderingOff = c.forceOff;
        if (c.disabled) r->SetEnabled(false);
        if (c.inactive) r->gameObject()->SetActive(false);
        made.push_back({&c, r});
    }
    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    for (auto& [c, r] : made) EXPECT_EQ(Contains(results.visibleRenderers, r), c->expected) << c->name;
}

// Checks which lights a cull gathers, what it works out for them, and the rules for replacing the
// map from visible lights to indices.
TEST_F(RenderLoopTest, LightVisibilityAndIndexMap) {
    Camera* camera = MakeCamera("cam");
    auto light = [](const char* name, LightType type, const Vector3& position, float range) {
        auto* l = GameObject::Create(name)->AddComponent<Light>();
        l->type = type;
        l->range = range;
        l->transform()->SetPosition(position);
        return l;
    };
    // A directional light has no place that matters: at z -500 with a range of 1 it would be far
    // out of reach as a point light, yet it must be seen.
    Light* sun = light("sun", LightType::Directional, {0, 0, -500}, 1);
    Light* near = light("near", LightType::Point, {0, 0, 5}, 2);
    Light* reaching = light("reaching", LightType::Spot, {0, 0, -5}, 6);  // behind, but its range crosses the near plane
    // Its range ends at z -20 + 5 = -15, well behind the camera. The spot light above it reaches
    // -5 + 6 = 1 and so is seen.
    Light* behind = light("behind", LightType::Point, {0, 0, -20}, 5);
    Light* off = light("off", LightType::Point, {0, 0, 5}, 2);
    off->SetEnabled(false);
    near->color = Color(1, 0.5f, 0);
    near->intensity = 2;

    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    std::vector<Light*> seen;
    for (const VisibleLight& v : results.visibleLights) seen.push_back(v.light);
    EXPECT_EQ(seen.size(), 3u);
    for (Light* l : {sun, near, reaching}) EXPECT_NE(std::find(seen.begin(), seen.end(), l), seen.end()) << l->name();
    EXPECT_EQ(std::find(seen.begin(), seen.end(), behind), seen.end());
    // The order of the visible lights is not fixed by this test, so the light is looked up by
    // pointer and not by index.
    for (const VisibleLight& v : results.visibleLights) {
        if (v.light != near) continue;
        // Colour times intensity: (1, 0.5, 0) times 2 gives (2, 1, 0). The result may pass 1.
        EXPECT_EQ(v.finalColor, Color(2, 1, 0));
        EXPECT_EQ(v.localToWorldMatrix.GetPosition(), Vector3(0, 0, 5));
    }

    // The map starts with one entry per visible light, each pointing at itself. A replacement of
    // another length is refused, here two entries for three lights, while -1 is accepted as an
    // entry.
    EXPECT_EQ(results.GetLightIndexMap(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(results.SetLightIndexMap({0, 1}));
    EXPECT_TRUE(results.SetLightIndexMap({-1, 0, 1}));
    EXPECT_EQ(results.GetLightIndexMap(), (std::vector<int>{-1, 0, 1}));
}

// Sets up one renderer for each reason to be left out (queue, layer, rendering layer) and checks
// that selection combines the filters and expands each renderer into the right passes in the right
// order.
TEST_F(RenderLoopTest, DrawRenderersSelectsByPassQueueAndMasks) {
    Camera* camera = MakeCamera("cam");
    // A copy with the same shader, so it has the same Forward and Depth passes. What sets it apart
    // is its queue of 3000, which falls in the transparent range.
    Material* transparent = Material::Create(*material);
    transparent->SetRenderQueue(3000);
    MeshRenderer* opaque = MakeRenderer("opaque", {0, 0, 10});
    MeshRenderer* glass = MakeRenderer("glass", {0, 0, 12}, transparent);
    MeshRenderer* layered = MakeRenderer("layered", {0, 0, 14});
    layered->gameObject()->SetLayer(3);
    MeshRenderer* otherRendering = MakeRenderer("rendering layer 2", {0, 0, 16});
    // Has no bit in common with the rendering layer mask 1 that two of the cases pass, so those
    // cases drop this renderer while a filter with the default mask keeps it.
    otherRendering->renderingLayerMask = 2;

    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    struct Case {
        const char* name;
        std::vector<const char*> tags;
        FilteringSettings filtering;
        std::vector<std::pair<Renderer*, int>> expected;  // renderer and pass, in draw order
    };
    // The order of the tags wins over the order of the passes: with {"Depth", "Forward"} the
    // opaque renderer gives pass 1, then 0 and 2. In the same case the layer mask ~(1 << 3) drops
    // "layered". The long list ends in the same two tags after twelve that match nothing, so it
    // must give the same draws.
    const Case cases[] = {
        {"forward opaque: both forward passes of each", {"Forward"}, FilteringSettings(RenderQueueRange::opaque()),
         {{opaque, 0}, {opaque, 2}, {layered, 0}, {layered, 2}, {otherRendering, 0}, {otherRendering, 2}}},
        {"tags in list order", {"Depth", "Forward"}, FilteringSettings(RenderQueueRange::opaque(), ~(1 << 3), 1),
         {{opaque, 1}, {opaque, 0}, {opaque, 2}}},
        {"transparent only", {"Forward"}, FilteringSettings(RenderQueueRange::transparent()), {{glass, 0}, {glass, 2}}},
        {"a list longer than the settings hold in place", {"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11", "Depth", "Forward"},
         FilteringSettings(RenderQueueRange::opaque(), ~(1 << 3), 1), {{opaque, 1}, {opaque, 0}, {opaque, 2}}},
        {"unknown tag", {"Meta"}, FilteringSettings(), {}},
        {"untagged passes answer to the default name", {Shader::kDefaultPassName}, FilteringSettings(), {}},
    };
    for (const Case& c : cases) {
        DrawingSettings drawing;
        // The tags are added one by one, so the list of 14 also goes through the growth of the tag
        // list's storage.
        for (const char* t : c.tags) drawing.shaderPassNames.push_back(ShaderTagId(t));
        auto draws = RendererDrawing::Select(results, drawing, c.filtering);
        std::vector<std::pair<Renderer*, int>> got;
        for (const RendererDraw& d : draws) got.push_back({d.renderer, d.pass});
        EXPECT_EQ(got, c.expected) << c.name;
    }

    // Set by index past the end, a list grows beyond what is held in place and shrinks back.
    DrawingSettings indexed;
    // Setting index 14 on an empty list must make 15 entries. Index 0 is set afterwards to show
    // that a later write to the front leaves the size and the last entry alone.
    indexed.SetShaderPassName(14, ShaderTagId("Forward"));
    indexed.SetShaderPassName(0, ShaderTagId("Depth"));
    ASSERT_EQ(indexed.shaderPassNames.size(), 15u);
    EXPECT_EQ(indexed.shaderPassNames[0], ShaderTagId("Depth"));
    EXPECT_EQ(indexed.shaderPassNames[14], ShaderTagId("Forward"));
    // Cut down to the Depth entry, then extended by one: the new second entry must be Forward and
    // nothing left over from the longer list.
    indexed.shaderPassNames.resize(1);
    indexed.shaderPassNames.push_back(ShaderTagId("Forward"));
    EXPECT_EQ(indexed.shaderPassNames, (ShaderTagList{ShaderTagId("Depth"), ShaderTagId("Forward")}));

    // The override material replaces every chosen draw's material and pass.
    Material* overrideMaterial = Material::Create(shader);
    // Selection still goes by the tags of the renderers' own shaders. The override changes what
    // each chosen draw carries, here pass 1, which "Forward" itself would not have picked.
    DrawingSettings drawing(ShaderTagId("Forward"), SortingCriteria::CommonOpaque);
    drawing.overrideMaterial = overrideMaterial;
    drawing.overrideMaterialPassIndex = 1;
    for (const RendererDraw& d : RendererDrawing::Select(results, drawing, FilteringSettings(RenderQueueRange::opaque()))) {
        EXPECT_EQ(d.material, overrideMaterial);
        EXPECT_EQ(d.pass, 1);
    }

    // What was drawn reaches the frame log.
    context.DrawRenderers(results, DrawingSettings(ShaderTagId("Depth"), SortingCriteria::CommonOpaque),
                          FilteringSettings(RenderQueueRange::opaque(), 1, 1));
    // Layer mask 1 keeps layer 0 and rendering mask 1 drops the renderer with mask 2, so of the
    // opaque ones a single renderer is left. Its one Depth pass makes the single log entry.
    // Nothing is looked up in the log before Submit has run the queue.
    context.Submit();
    auto logged = FrameLog::instance().Filter("DrawRenderers", CommandOp::DrawMesh);
    ASSERT_EQ(logged.size(), 1u) << Dump();
    EXPECT_EQ(logged[0]->material, "Opaque");
    EXPECT_EQ(logged[0]->pass, 1);
}

// Renderers of different shaders side by side: each renderer's draws are its own shader's
// matching passes, also when the shader seen before it had other passes, and a shader whose
// passes changed between selections draws its new ones.
TEST_F(RenderLoopTest, DrawRenderersTakesEachRenderersOwnShadersPasses) {
    // This shader has the same two tags as the fixture's but in swapped places: Depth is pass 0
    // and Forward pass 1. Pass indices carried over from the neighbouring renderer would show at
    // once.
    Camera* camera = MakeCamera("cam");
    Shader* depthFirst = Object::Create<Shader>();
    depthFirst->SetPasses({ShaderPass{"DepthOnly", {{ShaderTagId("LightMode"), ShaderTagId("Depth")}}, 0, {}},
                           ShaderPass{"ForwardLit", {{ShaderTagId("LightMode"), ShaderTagId("Forward")}}, 0, {}}});
    // Its one pass matches neither of the wanted tags, so renderer c stands between b and d
    // without giving a draw.
    Shader* none = Object::Create<Shader>();
    none->SetPasses({ShaderPass{"Meta", {{ShaderTagId("LightMode"), ShaderTagId("Meta")}}, 0, {}}});
    MeshRenderer* a = MakeRenderer("a", {0, 0, 5});
    MeshRenderer* b = MakeRenderer("b", {0, 0, 6}, Material::Create(depthFirst));
    MeshRenderer* c = MakeRenderer("c", {0, 0, 7}, Material::Create(none));
    MeshRenderer* d = MakeRenderer("d", {0, 0, 8});
    // The single material given here is replaced just below by three slots, of the swapped shader,
    // the fixture's shader and the one without a match.
    MeshRenderer* e = MakeRenderer("e", {0, 0, 9}, Material::Create(depthFirst));
    // Two slots of different shaders on one renderer.
    e->SetSharedMaterials({Ref<Material>(Material::Create(depthFirst)), Ref<Material>(material), Ref<Material>(Material::Create(none))});

    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    DrawingSettings drawing;
    // Without sorting, the draws come in selection order: by renderer, then slot, then tag, then
    // pass. The expected lists below are written in that order.
    drawing.sortingCriteria = SortingCriteria::None;
    drawing.shaderPassNames = {ShaderTagId("Forward"), ShaderTagId("Depth")};
    // Runs a fresh selection on the same culling results each time, so a difference between two
    // calls comes from the shaders alone.
    auto select = [&] {
        std::vector<std::tuple<Renderer*, int, int>> got;  // renderer, slot, pass
        for (const RendererDraw& draw : RendererDrawing::Select(results, drawing, FilteringSettings(RenderQueueRange::opaque())))
            got.emplace_back(draw.renderer, draw.submesh, draw.pass);
        return got;
    };
    using Draws = std::vector<std::tuple<Renderer*, int, int>>;
    // Tags are {Forward, Depth}. The fixture's shader gives passes 0, 2, 1 and the swapped one
    // gives 1, 0. Renderer c is missing, and so is slot 2 of e, as both use the shader with just
    // the Meta pass.
    EXPECT_EQ(select(), (Draws{{a, 0, 0}, {a, 0, 2}, {a, 0, 1}, {b, 0, 1}, {b, 0, 0}, {d, 0, 0}, {d, 0, 2}, {d, 0, 1},
                               {e, 0, 1}, {e, 0, 0}, {e, 1, 0}, {e, 1, 2}, {e, 1, 1}}));

    // The two shaders change roles without a new cull: the one that matched nothing gets a Depth
    // pass, which brings in c and slot 2 of e, and the swapped one loses all its passes, which
    // takes out b and slot 0 of e.
    none->SetPasses({ShaderPass{"Late", {{ShaderTagId("LightMode"), ShaderTagId("Depth")}}, 0, {}}});
    depthFirst->SetPasses({});
    EXPECT_EQ(select(), (Draws{{a, 0, 0}, {a, 0, 2}, {a, 0, 1}, {c, 0, 0}, {d, 0, 0}, {d, 0, 2}, {d, 0, 1},
                               {e, 1, 0}, {e, 1, 2}, {e, 1, 1}, {e, 2, 0}}));
}

// Selection keeps what it reads of a renderer's slots from one selection to the next: each
// change to what it keeps shows in the very next selection.
TEST_F(RenderLoopTest, DrawSelectionSeesEveryChangeToTheSlotsItKeeps) {
    Camera* camera = MakeCamera("cam");
    ShaderPass forward{"ForwardLit", {{ShaderTagId("LightMode"), ShaderTagId("Forward")}}, 0, {}};
    ShaderPass depth{"DepthOnly", {{ShaderTagId("LightMode"), ShaderTagId("Depth")}}, 0, {}};
    using Draws = std::vector<std::tuple<Material*, int, int>>;  // material, slot, pass
    // What a case may change, and what its expected draws are worked out from. It holds pointers
    // to the results and drawing settings of the loop below, so the changes reach the very objects
    // the second selection reads.
    struct Scene {
        MeshRenderer* renderer;
        Material* material;  // the renderer's only material at first, of `shader`
        Shader* shader;      // passes Forward, Depth, Forward
        Material* other;     // of a shader with one Depth pass
        CullingResults* results = nullptr;
        GameObject* extra = nullptr;  // one more object a change made, gone after the case
        // Points at the settings the selection uses, so a case can swap the tag list between the
        // two selections.
        DrawingSettings* drawing = nullptr;
        // Read anew at each selection, since the filter is built from it inside the select helper.
        RenderQueueRange range = RenderQueueRange::opaque();
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        std::function<Draws(const Scene&)> expected;
    };
    // Reads the slot after the change has run. The cases that make the renderer's own copies can't
    // name the new material beforehand, so their expected lists ask the renderer for it.
    auto first = [](const Scene& s) { return s.renderer->sharedMaterials()[0].get(); };
    // Each case alters one input by a different route: through the material, the shader, the
    // renderer's list, loading, copying, destruction, the settings or the visible list. Both the
    // change and the expected draws are functions because the scene they work on is built anew for
    // each case.
    const Case cases[] = {
        {"material's shader set", [](Scene& s) { s.material->SetShader(s.other->shader()); },
         [](const Scene& s) { return Draws{{s.material, 0, 0}}; }},
        {"material's shader cleared", [](Scene& s) { s.material->SetShader(nullptr); }, [](const Scene&) { return Draws{}; }},
        {"material's queue set", [](Scene& s) { s.material->SetRenderQueue(RenderQueue::Transparent); }, [](const Scene&) { return Draws{}; }},
        {"queue of the shader the material follows", [](Scene& s) { s.shader->SetRenderQueue(RenderQueue::Transparent); },
         [](const Scene&) { return Draws{}; }},
        {"renderer's material set", [](Scene& s) { s.renderer->SetSharedMaterial(s.other); },
         [](const Scene& s) { return Draws{{s.other, 0, 0}}; }},
        {"renderer's list set",
         [](Scene& s) { s.renderer->SetSharedMaterials({Ref<Material>(s.other), Ref<Material>(s.material)}); },
         [](const Scene& s) { return Draws{{s.other, 0, 0}, {s.material, 1, 0}, {s.material, 1, 2}, {s.material, 1, 1}}; }},
        {"own copies made on access", [](Scene& s) { s.renderer->materials(); },
         [first](const Scene& s) { return Draws{{first(s), 0, 0}, {first(s), 0, 2}, {first(s), 0, 1}}; }},
        {"own copy of the first slot made on access", [](Scene& s) { s.renderer->material(); },
         [first](const Scene& s) { return Draws{{first(s), 0, 0}, {first(s), 0, 2}, {first(s), 0, 1}}; }},
        {"material destroyed", [](Scene& s) { Object::DestroyImmediate(s.material); }, [](const Scene&) { return Draws{}; }},
        {"shader destroyed", [](Scene& s) { Object::DestroyImmediate(s.shader); }, [](const Scene&) { return Draws{}; }},
        {"list read from saved fields",
         [](Scene& s) {
             SerializeContext context;
             // Stands in for the lookup of saved references: whatever the JSON value, it resolves
             // to the other material. The list with the single number 1 therefore reads as one
             // slot holding that material.
             context.readObject = [&s](const nlohmann::json&) -> Object* { return s.other; };
             MeshRenderer::StaticType().ReadFields(*s.renderer, nlohmann::json{{"sharedMaterials", nlohmann::json::array({1})}}, context);
         },
         [](const Scene& s) { return Draws{{s.other, 0, 0}}; }},
        {"list copied from another renderer",
         [](Scene& s) {
             auto* source = GameObject::Create("source")->AddComponent<MeshRenderer>();
             // The source is destroyed as soon as its fields are copied, so the copied slot has to
             // stand without it.
             source->SetSharedMaterial(s.other);
             MeshRenderer::StaticType().CopyFields(*source, *s.renderer, CloneContext{});
             Object::DestroyImmediate(source->gameObject());
         },
         [](const Scene& s) { return Draws{{s.other, 0, 0}}; }},
        {"shader's passes set", [depth](Scene& s) { s.shader->SetPasses({depth}); },
         [](const Scene& s) { return Draws{{s.material, 0, 0}}; }},
        {"another tag list", [](Scene& s) { s.drawing->shaderPassNames = {ShaderTagId("Depth"), ShaderTagId("Forward")}; },
         [](const Scene& s) { return Draws{{s.material, 0, 1}, {s.material, 0, 0}, {s.material, 0, 2}}; }},
        {"another queue range", [](Scene& s) { s.range = RenderQueueRange::transparent(); }, [](const Scene&) { return Draws{}; }},
        {"visible list edited by hand",
         [this](Scene& s) {
             // Made after the cull, so the results don't know it. It is put into the visible list
             // by hand in place of the first renderer, and selection must read the slots of the
             // new one.
             MeshRenderer* in = MakeRenderer("in its place", {0, 0, 5}, s.other);
             s.extra = in->gameObject();
             s.results->visibleRenderers[0] = in;
         },
         [](const Scene& s) { return Draws{{s.other, 0, 0}}; }},
    };
    // Each case gets new shaders, materials and a renderer, as several of the changes destroy or
    // alter them for good.
    for (const Case& c : cases) {
        Scene scene;
        scene.shader = Object::Create<Shader>();
        // Forward, Depth, Forward once more, so that the tags {Forward, Depth} give passes 0, 2, 1
        // and differ from plain pass order.
        scene.shader->SetPasses({forward, depth, forward});
        scene.material = Material::Create(scene.shader);
        Shader* depthOnly = Object::Create<Shader>();
        depthOnly->SetPasses({depth});
        scene.other = Material::Create(depthOnly);
        scene.renderer = MakeRenderer("r", {0, 0, 5}, scene.material);

        RenderContext context;
        CullingResults results = context.Cull(ParametersOf(camera));
        scene.results = &results;
        DrawingSettings drawing;
        drawing.sortingCriteria = SortingCriteria::None;
        drawing.shaderPassNames = {ShaderTagId("Forward"), ShaderTagId("Depth")};
        scene.drawing = &drawing;
        auto select = [&] {
            Draws got;
            for (const RendererDraw& d : RendererDrawing::Select(results, drawing, FilteringSettings(scene.range)))
                got.emplace_back(d.material, d.submesh, d.pass);
            return got;
        };
        // The first selection matters beyond its check: it lets selection read and keep the slots
        // before the change. It is an ASSERT because the comparison after the change would mean
        // nothing if this one were wrong.
        ASSERT_EQ(select(), (Draws{{scene.material, 0, 0}, {scene.material, 0, 2}, {scene.material, 0, 1}})) << c.name;
        c.change(scene);
        EXPECT_EQ(select(), c.expected(scene)) << c.name;
        // Removes the renderer so that the next case's cull finds just its own. The extra object
        // goes too, where a case made one.
        Object::DestroyImmediate(scene.renderer->gameObject());
        if (scene.extra) Object::DestroyImmediate(scene.extra);
    }
}

// Checks the full sort of selected draws against queues, distances and sorting orders set against
// each other.
TEST_F(RenderLoopTest, DrawRenderersOrder) {
    Camera* camera = MakeCamera("cam");
    Material* transparent = Material::Create(*material);
    transparent->SetRenderQueue(3000);
    Material* late = Material::Create(*material);
    // Still within the opaque range but later than the shared material's queue. At z 4 this
    // renderer is the nearest of all and must still come after "far" at z 30, which shows that the
    // queue outranks distance.
    late->SetRenderQueue(2400);
    MeshRenderer* far = MakeRenderer("far", {0, 0, 30});
    MeshRenderer* near = MakeRenderer("near", {0, 0, 5});
    MeshRenderer* middle = MakeRenderer("middle", {0, 0, 15});
    MeshRenderer* nearLateQueue = MakeRenderer("near, queue 2400", {0, 0, 4}, late);
    MeshRenderer* glassFar = MakeRenderer("glass far", {0, 0, 25}, transparent);
    MeshRenderer* glassNear = MakeRenderer("glass near", {0, 0, 8}, transparent);
    MeshRenderer* front = MakeRenderer("sorting order 1", {0, 0, 40});
    // The sorting order outranks the queue as well: this renderer comes last although its queue is
    // earlier than 2400.
    front->sortingOrder = 1;

    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    // The shared shader has one Depth pass, so each renderer gives exactly one draw and the result
    // can be compared as a plain list of renderers.
    DrawingSettings drawing(ShaderTagId("Depth"), SortingCriteria::CommonOpaque);
    struct Case {
        const char* name;
        SortingCriteria criteria;
        RenderQueueRange range;
        std::vector<Renderer*> expected;
    };
    // With no criteria the draws keep the order in which the renderers were made, far, near,
    // middle, which is neither front to back nor back to front. A sort that ran anyway would be
    // noticed.
    const Case cases[] = {
        {"opaque: queue first, then front to back", SortingCriteria::CommonOpaque, RenderQueueRange::opaque(),
         {near, middle, far, nearLateQueue, front}},
        {"transparent: back to front", SortingCriteria::CommonTransparent, RenderQueueRange::transparent(), {glassFar, glassNear}},
        {"none: selection order", SortingCriteria::None, RenderQueueRange::opaque(), {far, near, middle, nearLateQueue, front}},
    };
    for (const Case& c : cases) {
        drawing.sortingCriteria = c.criteria;
        std::vector<Renderer*> got;
        for (const RendererDraw& d : RendererDrawing::Select(results, drawing, FilteringSettings(c.range))) got.push_back(d.renderer);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// The order of draws by criteria alone (sorting reads no renderer): queues below zero and
// above, equal distances falling back to selection order, 0 and -0 as one distance, draws that
// come in order already, and mixed sorting orders.
TEST(RendererDrawingSort, OrdersByCriteriaThenSelectionOrder) {
    struct In {
        int queue;
        float distanceSqr;
        int sortingOrder;
    };
    struct Case {
        const char* name;
        SortingCriteria criteria;
        std::vector<In> draws;
        std::vector<uint32_t> expected;  // selection orders
    };
    // First case traced: queue -5 comes first, which an unsigned comparison would put last, with
    // distance 2 (draw 5) before 50 (draw 1). Then queue 2000 with distance 1 (draw 2) and the two
    // at 9 (draws 0 and 4, in selection order), then queue 3000 (draw 3). In the long list draws 8
    // and 17 both have distance 9, so 8 must stay ahead of 17.
    const Case cases[] = {
        {"queue, then near first", SortingCriteria::CommonOpaque,
         {{2000, 9, 0}, {-5, 50, 0}, {2000, 1, 0}, {3000, 0, 0}, {2000, 9, 0}, {-5, 2, 0}},
         {5, 1, 2, 0, 4, 3}},
        {"queue, then far first", SortingCriteria::CommonTransparent,
         {{3000, 1, 0}, {3000, 4, 0}, {2500, 0, 0}, {3000, 4, 0}, {3000, 16, 0}},
         {2, 4, 1, 3, 0}},
        {"0 and -0 are one distance", SortingCriteria::QuantizedFrontToBack, {{0, -0.0f, 0}, {0, 0.0f, 0}, {0, -0.0f, 0}}, {0, 1, 2}},
        {"in order already", SortingCriteria::CommonOpaque, {{1000, 1, 0}, {1000, 2, 0}, {2000, 0, 0}}, {0, 1, 2}},
        {"sorting order before queue", SortingCriteria::CommonOpaque, {{1000, 1, 1}, {2000, 2, 0}, {1000, 3, 0}, {500, 0, 1}},
         {2, 1, 3, 0}},
        {"selection order only", SortingCriteria::None, {{3000, 1, 0}, {1000, 9, 0}}, {0, 1}},
        {"more draws than a short list", SortingCriteria::CommonTransparent,
         {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}, {0, 6, 0}, {0, 7, 0}, {0, 8, 0}, {0, 9, 0}, {0, 10, 0},
          {0, 11, 0}, {0, 12, 0}, {0, 13, 0}, {0, 14, 0}, {0, 15, 0}, {0, 16, 0}, {0, 17, 0}, {0, 9, 0}},
         {16, 15, 14, 13, 12, 11, 10, 9, 8, 17, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        std::vector<RendererDraw> draws;
        for (const In& in : c.draws) {
            RendererDraw& d = draws.emplace_back();
            d.queue = in.queue;
            d.distanceSqr = in.distanceSqr;
            d.sortingOrder = in.sortingOrder;
            // Counted after the element was added, so the first draw gets 0. This is the last
            // tie-breaker of the sort and also what the expected lists name.
            d.order = uint32_t(draws.size() - 1);
            // A value that can be worked out again from the order. If the sort moved its keys
            // without the rest of the draw, the check after sorting would find the pass beside the
            // wrong order.
            d.pass = int(d.order) * 10;  // travels with its draw
        }
        RendererDrawing::Sort(draws, c.criteria);
        std::vector<uint32_t> got;
        for (const RendererDraw& d : draws) {
            got.push_back(d.order);
            EXPECT_EQ(d.pass, int(d.order) * 10) << c.name;
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Follows one renderer through whole engine frames: which cameras render and in what order, how
// often its scripts are told, and when it turns visible and invisible.
TEST_F(RenderLoopTest, EngineRendersEnabledCamerasInDepthOrderAndNotifiesOncePerCamera) {
    GraphicsSettings::SetRenderPipelineAsset(&asset);
    // Made before the camera with the lower depth, so creation order and depth order disagree and
    // the expected {first, second} can't come about by accident.
    Camera* second = MakeCamera("second", 2.0f);
    Camera* first = MakeCamera("first", 1.0f);
    // With depth 0 this camera would render before the other two if being disabled did not keep it
    // out.
    MakeCamera("disabled", 0.0f)->SetEnabled(false);
    MeshRenderer* renderer = MakeRenderer("seen", {0, 0, 10});
    auto* counter = renderer->gameObject()->AddComponent<WillRenderCounter>();

    std::vector<Camera*> order;
    RenderLoop::AddBeginCameraRendering([&](RenderContext&, Camera* c) { order.push_back(c); });
    frames.Step();
    // One pipeline serves both cameras. It is made during the step, as setting the asset alone
    // does not create one.
    EXPECT_EQ(asset.created, 1);
    EXPECT_EQ(order, (std::vector<Camera*>{first, second}));
    EXPECT_EQ(counter->seenBy, (std::vector<Camera*>{first, second}));
    // After the frame no camera is left current, so code that runs between frames does not take
    // the last one for active.
    EXPECT_EQ(Camera::current(), nullptr);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(counter->visible, 1);

    // Culling the same camera again in the frame does not repeat the notice.
    RenderContext context;
    // This context is a new one, so what has been announced in a frame can't be remembered in the
    // context that did the first cull.
    context.Cull(ParametersOf(first));
    EXPECT_EQ(counter->seenBy.size(), 2u);

    // Out of every view: invisible at the next frame's end, once.
    renderer->transform()->SetPosition(Vector3(0, 0, -50));
    frames.Step(2);
    // Two frames pass with the renderer out of view, and the count is still 1: the change is
    // announced, not the state. The list of notices stays at two because no camera has seen the
    // renderer since.
    EXPECT_EQ(counter->invisible, 1);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(counter->seenBy.size(), 2u);
}

// The main camera's cull notifies the renderer's script, which renders a second camera there and
// then. The inner render has its own cull, notice, draws and submit, and all of it must end before
// the main camera goes on.
TEST_F(RenderLoopTest, NestedRenderFromTheAboutToBeRenderedNotice) {
    GraphicsSettings::SetRenderPipelineAsset(&asset);
    Camera* main = MakeCamera("main");
    Camera* mirror = MakeCamera("mirror");
    mirror->SetEnabled(false);  // rendered by hand only
    // The mirror draws into its own texture, so its render has a target different from the main
    // camera's.
    auto* target = Object::Create<RenderTexture>(64, 64, 16);
    mirror->targetTexture = target;
    MeshRenderer* renderer = MakeRenderer("mirror surface", {0, 0, 10});
    auto* counter = renderer->gameObject()->AddComponent<WillRenderCounter>();
    std::vector<Camera*> currentAfterNested;
    bool rendering = false;
    // The mirror sees the same surface, so its cull sends the same notice again. Without the flag
    // that second notice would start a further render of the mirror, and so on without end.
    counter->onWillRender = [&] {
        if (rendering) return;  // the mirror does not render itself inside its own render
        rendering = true;
        mirror->Render();
        // Read right after the nested render, while the main camera is still in its cull. This is
        // the moment at which a wrongly restored current camera would harm the outer render.
        currentAfterNested.push_back(Camera::current());
        rendering = false;
    };
    std::vector<Camera*> ended;
    RenderLoop::AddEndCameraRendering([&](RenderContext&, Camera* c) { ended.push_back(c); });

    frames.Step();
    EXPECT_EQ(counter->seenBy, (std::vector<Camera*>{main, mirror}));
    // The inner camera ends first, although the notices came to the main camera first.
    EXPECT_EQ(ended, (std::vector<Camera*>{mirror, main}));
    // The outer camera is current again after the nested one, and its own draw still happened.
    EXPECT_EQ(currentAfterNested, (std::vector<Camera*>{main}));
    // The main camera's count is stored after the nested render has returned, so it shows that its
    // own results survived the inner cull.
    EXPECT_EQ(asset.last->lastVisible[main], 1u);
    auto draws = FrameLog::instance().Filter("DrawRenderers", CommandOp::DrawMesh);
    EXPECT_EQ(draws.size(), 4u) << Dump();  // two forward passes, for each camera
}

// Follows the life of pipelines across a change of asset: made on the first frame that needs them,
// disposed of at the moment the asset is replaced.
TEST_F(RenderLoopTest, PipelineAssetChangeDisposesAndRecreates) {
    TestPipelineAsset& a = asset;
    TestPipelineAsset& b = otherAsset;
    MakeCamera("cam");
    GraphicsSettings::SetRenderPipelineAsset(&a);
    frames.Step();
    // Kept for the comparison with the current pipeline on the next lines. It must not be
    // dereferenced after the asset changes, since the pipeline behind it is then disposed of.
    TestPipeline* first = a.last;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RenderPipelineManager::currentPipeline(), first);

    GraphicsSettings::SetRenderPipelineAsset(&b);
    EXPECT_EQ(a.disposed, 1);  // at once, not at the next frame
    // Between the change and the next frame there is no pipeline at all: the old one is gone and
    // the new asset has not been asked yet.
    EXPECT_EQ(RenderPipelineManager::currentPipeline(), nullptr);
    EXPECT_EQ(b.created, 0);
    frames.Step();
    EXPECT_EQ(b.created, 1);
    // The new pipeline renders in the same step that creates it, so no frame is lost. The old
    // asset's count stays at 1: it is not asked again.
    EXPECT_EQ(b.last->frames, 1);
    EXPECT_EQ(a.created, 1);
}

// The scene has a camera but no pipeline asset is set, so nothing can render it. The engine then
// records one clear of its own under the buffer name "Clear".
TEST_F(RenderLoopTest, WithoutPipelineOrCameraTheBackBufferIsClearedToBlack) {
    MakeCamera("cam");
    frames.Step();
    auto clears = FrameLog::instance().Filter("Clear", CommandOp::ClearRenderTarget);
    ASSERT_EQ(clears.size(), 1u) << Dump();
}

// Fits four cascades for a turned camera and a slanted sun, then proves by points that each fit
// holds its slice of the view and leaves no relevant caster outside its depth range.
TEST_F(RenderLoopTest, ShadowCascadesHoldTheirCastersAndSlices) {
    Camera* camera = MakeCamera("cam");
    camera->fieldOfView = 60.0f;
    camera->aspect = 16.0f / 9.0f;
    camera->transform()->SetRotation(Quaternion::Euler(15, 30, 0));
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    // Casters across the view, one tall tower that stands far behind the slices towards the light.
    for (int i = 0; i < 12; ++i) MakeRenderer("caster", camera->transform()->TransformPoint(Vector3((i % 4) - 1.5f, 0, 3.0f + i * 3.5f)));
    // Starts from a point 10 in front of the camera and goes 30 back against the light's
    // direction. The tower is so far outside the slices but can still throw a shadow into them,
    // which a depth range fitted to the slice alone would cut off.
    MeshRenderer* tower = MakeRenderer("tower", camera->transform()->TransformPoint(Vector3(0, 0, 10)) - sun->transform()->forward() * 30);
    tower->transform()->SetLocalScale(Vector3(2, 2, 2));

    CullingParameters parameters = ParametersOf(camera);
    // Sets where the last cascade ends. The ratios are shares of this distance: 0.1, 0.25 and 0.5
    // of 50 give the ends 5, 12.5 and 25 listed below, and the fourth cascade runs on to 50.
    parameters.shadowDistance = 50.0f;
    RenderContext context;
    CullingResults results = context.Cull(parameters);
    ASSERT_EQ(results.visibleLights.size(), 1u);
    const int count = 4;
    const Vector3 ratios(0.1f, 0.25f, 0.5f);
    // One more entry than there are cascades: cascade c covers the view from ends[c] to ends[c +
    // 1], and the first starts at the near plane.
    const float ends[count + 1] = {camera->nearClipPlane, 5.0f, 12.5f, 25.0f, 50.0f};
    for (int c = 0; c < count; ++c) {
        Matrix4x4 view, projection;
        ShadowSplitData split;
        ASSERT_TRUE(results.ComputeDirectionalShadowCascade(0, c, count, ratios, 1024, 0.2f, view, projection, split));
        // The sphere is packed into one vector, its centre in x, y and z and its radius in w.
        Vector3 centre(split.cullingSphere.x, split.cullingSphere.y, split.cullingSphere.z);
        float radius = split.cullingSphere.w;
        Matrix4x4 toClip = projection * view;
        // True for a point whose clip coordinates lie within -1 and 1 on all three axes. The small
        // excess over 1 allows for float rounding, as the corners of a tight fit land right on the
        // border.
        auto inClip = [&](const Vector3& p) {
            Vector3 q = toClip.MultiplyPoint(p);
            return std::abs(q.x) <= 1.0001f && std::abs(q.y) <= 1.0001f && std::abs(q.z) <= 1.0001f;
        };
        // The sphere and the clip volume hold the slice.
        Matrix4x4 cameraToWorld = camera->cameraToWorldMatrix();
        // Tests the four corners at each end of the slice. The slice, the sphere and the clip box
        // are all convex, so if the eight corners are inside, the whole slice is.
        for (float d : {ends[c], ends[c + 1]})
            for (const Vector3& corner : camera->CalculateFrustumCorners(Rect(0, 0, 1, 1), d)) {
                Vector3 world = cameraToWorld.MultiplyPoint3x4(corner);
                EXPECT_LE(Vector3::Distance(world, centre), radius + 1e-3f) << "cascade " << c << " distance " << d;
                EXPECT_TRUE(inClip(world)) << "cascade " << c;
            }
        // Every caster whose shadow can reach the sphere lies inside the cascade's depth range.
        for (Renderer* r : results.shadowCasters) {
            // The box is compared in the light's view space, where x and y run across the light
            // and z along it. A caster whose centre lies further to the side than the sphere's
            // radius is passed over, as the depth check is meant for those in front of or within
            // the sphere.
            Bounds b = r->bounds();
            Vector3 q = view.MultiplyPoint3x4(b.center);
            Vector3 lightCentre = view.MultiplyPoint3x4(centre);
            if (std::abs(q.x - lightCentre.x) > radius || std::abs(q.y - lightCentre.y) > radius) continue;
            // Goes through the eight corners of the box, with one bit of k for each axis. For k =
            // 5 the corner has +x, -y and +z.
            for (int k = 0; k < 8; ++k) {
                Vector3 corner = b.center + Vector3(k & 1 ? b.extents.x : -b.extents.x, k & 2 ? b.extents.y : -b.extents.y,
                                                    k & 4 ? b.extents.z : -b.extents.z);
                // Just the depth is checked: a caster may stick out of the cascade at the sides,
                // but one cut off along the light would lose part of its shadow.
                EXPECT_LE(std::abs(toClip.MultiplyPoint(corner).z), 1.0001f) << r->name() << " cascade " << c;
            }
        }
    }
    // The loop above judges the casters that were gathered, so it can't tell whether the tower was
    // left out by the cull. This line does.
    EXPECT_TRUE(std::find(results.shadowCasters.begin(), results.shadowCasters.end(), tower) != results.shadowCasters.end());
}

// Covers two promises of culling results: distances are worked out from where the renderers stand
// at selection, and the lists of results still held are not handed to another cull.
TEST_F(RenderLoopTest, DrawOrderFollowsMovesAfterTheCullAndHeldResultsKeepTheirLists) {
    Camera* camera = MakeCamera("cam");
    MeshRenderer* a = MakeRenderer("a", {0, 0, 5});
    MeshRenderer* b = MakeRenderer("b", {0, 0, 15});
    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    const DrawingSettings drawing(ShaderTagId("Depth"), SortingCriteria::CommonOpaque);
    // Selects from whichever results it is given, so results from a cull and results filled in by
    // hand go through the same path.
    auto order = [&](const CullingResults& from) {
        std::vector<Renderer*> got;
        for (const RendererDraw& d : RendererDrawing::Select(from, drawing, FilteringSettings(RenderQueueRange::opaque())))
            got.push_back(d.renderer);
        return got;
    };
    const std::vector<Renderer*> nearFirst{a, b}, farFirst{b, a};
    EXPECT_EQ(order(results), nearFirst);
    // The bounds the cull tested stand only until something moves.
    a->transform()->SetPosition(Vector3(0, 0, 25));
    // Renderer a has moved from z 5 to z 25, behind b at 15. The results were not culled again, so
    // the new order must come from the renderers' present positions.
    EXPECT_EQ(order(results), farFirst);
    // Has a visible list but no stored bounds to go with it. Selection must then take the
    // distances from the renderers themselves.
    CullingResults byHand;
    byHand.visibleRenderers = {a, b};
    EXPECT_EQ(order(byHand), farFirst);

    // Results that die give their lists to later culls; results still held keep theirs.
    {
        CullingResults other = context.Cull(ParametersOf(camera));
        results = std::move(other);
    }
    // With an empty mask each of the three culls finds nothing, and its temporary results die at
    // the end of the statement. Had one of them been given the lists still held in `results`,
    // those would have been emptied by now.
    camera->cullingMask = 0;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(context.Cull(ParametersOf(camera)).visibleRenderers.empty());
    EXPECT_EQ(order(results), farFirst);
    // The bounds belong to the same held results and must survive together with the renderer list,
    // one for each renderer.
    EXPECT_EQ(results.visibleBounds.size(), 2u);
}

TEST_F(RenderLoopTest, ResultsOnReusedListsHoldOnlyTheirOwnCull) {
    // Two views of one scene: each sees one renderer, the second through a layer mask and a
    // shorter shadow reach. Each cull takes the lists the other's dead results gave back.
    Camera* left = MakeCamera("left");
    // The cameras stand 60 apart. At z 10 each sees 10 units to either side, so neither has the
    // other's renderer in view.
    left->transform()->SetPosition(Vector3(-30, 0, 0));
    Camera* right = MakeCamera("right");
    right->transform()->SetPosition(Vector3(30, 0, 0));
    right->cullingMask = 1 << 3;
    MeshRenderer* seenLeft = MakeRenderer("seen left", {-30, 0, 10});
    // At z 3 it lies within the right view's shadow distance of 5. The further renderer at z 12 is
    // beyond that distance and on a layer the right camera does not see.
    MeshRenderer* seenRight = MakeRenderer("seen right", {30, 0, 3});
    seenRight->gameObject()->SetLayer(3);
    MakeRenderer("right, other layer", {30, 0, 12});
    struct View {
        Camera* camera;
        float shadowDistance;
        Renderer* seen;
    };
    // The views alternate and come round twice, so from the second on each cull follows one with
    // another camera, mask and shadow distance. Anything left in a reused list would belong to the
    // other view.
    const View views[] = {{left, 50.0f, seenLeft}, {right, 5.0f, seenRight}, {left, 50.0f, seenLeft}, {right, 5.0f, seenRight}};
    RenderContext context;
    const DrawingSettings drawing(ShaderTagId("Depth"), SortingCriteria::CommonOpaque);
    for (const View& v : views) {
        CullingParameters parameters = ParametersOf(v.camera);
        parameters.shadowDistance = v.shadowDistance;
        // Lives for one pass of the loop. Its end is what gives the lists back before the next
        // view's cull.
        const CullingResults results = context.Cull(parameters);
        SCOPED_TRACE(v.camera->gameObject()->name());
        EXPECT_EQ(results.parameters.camera, v.camera);
        EXPECT_EQ(results.parameters.position, parameters.position);
        EXPECT_EQ(results.parameters.cullingMask, parameters.cullingMask);
        EXPECT_EQ(results.parameters.shadowDistance, v.shadowDistance);
        // Compared byte for byte and not within a tolerance: the parameters in the results must be
        // the ones passed in, not values worked out again.
        EXPECT_EQ(std::memcmp(&results.parameters.cullingMatrix, &parameters.cullingMatrix, sizeof parameters.cullingMatrix), 0);
        EXPECT_EQ(std::memcmp(results.parameters.planes.data(), parameters.planes.data(), sizeof parameters.planes), 0);
        EXPECT_EQ(results.visibleRenderers, std::vector<Renderer*>{v.seen});
        ASSERT_EQ(results.visibleBounds.size(), 1u);
        EXPECT_EQ(results.visibleBounds[0].center, v.seen->bounds().center);
        // Within reach of each view's shadow distance, on its layers: its own renderer only.
        EXPECT_EQ(results.shadowCasters, std::vector<Renderer*>{v.seen});
        const std::vector<RendererDraw> draws = RendererDrawing::Select(results, drawing, FilteringSettings(RenderQueueRange::opaque()));
        ASSERT_EQ(draws.size(), 1u);
        // The squared distance from the view's position to the centre of the box: 10 squared for
        // the left view, 3 squared for the right one. A position left over from the other view
        // would give a far larger number.
        EXPECT_FLOAT_EQ(draws[0].distanceSqr, (v.seen->bounds().center - parameters.position).sqrMagnitude());
    }
}

// Changes the scene between culls without a frame in between. Whatever culling keeps from one cull
// to the next has to notice each kind of change by itself.
TEST_F(RenderLoopTest, CullFollowsChangesBetweenCullsOfOneFrame) {
    Camera* camera = MakeCamera("cam");
    MeshRenderer* moving = MakeRenderer("moving", {0, 0, 10});
    MeshRenderer* later = nullptr;
    RenderContext context;
    // Culls anew at each call, so the answer reflects the scene at that moment. The earlier calls
    // are also what gives culling something to remember.
    auto visible = [&](Renderer* r) { return Contains(context.Cull(ParametersOf(camera)).visibleRenderers, r); };
    EXPECT_TRUE(visible(moving));

    // Cached bounds must not hide a move, a new renderer, a disable, a layer or a local-bounds change.
    moving->transform()->SetPosition(Vector3(0, 0, -10));
    EXPECT_FALSE(visible(moving));
    moving->transform()->SetPosition(Vector3(0, 0, 10));
    later = MakeRenderer("later", {0, 0, 20});
    EXPECT_TRUE(visible(later));
    later->SetEnabled(false);
    EXPECT_FALSE(visible(later));
    // Enabled again before the layer is changed, so that the next "not seen" can come from the
    // mask alone.
    later->SetEnabled(true);
    later->gameObject()->SetLayer(4);
    camera->cullingMask = ~(1 << 4);
    EXPECT_FALSE(visible(later));
    // Opens all layers again, as the checks that follow are about position and destruction.
    camera->cullingMask = -1;
    // A parent's move carries its children's bounds with it.
    auto* parent = GameObject::Create("parent");
    // The parent is still at the origin, so the child stays at z 10. Moving the parent to z -40
    // then puts the child at z -30, behind the camera, without touching the child's own transform.
    moving->transform()->SetParent(parent->transform());
    parent->transform()->SetPosition(Vector3(0, 0, -40));
    EXPECT_FALSE(visible(moving));
    Object::DestroyImmediate(later->gameObject());
    // One renderer is behind the camera and the other destroyed. The empty list also shows that a
    // destroyed renderer leaves no entry behind.
    EXPECT_EQ(context.Cull(ParametersOf(camera)).visibleRenderers.size(), 0u);
}

// A disabled renderer takes no further part in culling, so no cull can report that it went out of
// view. The end of the frame has to find that it was visible before and was not seen this time.
TEST_F(RenderLoopTest, RendererDisabledWhileSeenBecomesInvisibleAtFrameEnd) {
    GraphicsSettings::SetRenderPipelineAsset(&asset);
    MakeCamera("cam");
    MeshRenderer* renderer = MakeRenderer("seen", {0, 0, 10});
    auto* counter = renderer->gameObject()->AddComponent<WillRenderCounter>();
    frames.Step();
    ASSERT_TRUE(renderer->isVisible());
    renderer->SetEnabled(false);
    frames.Step();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(counter->invisible, 1);
}

// Submit is the end of the camera: its buffers' temporaries go back, an outer camera's stay.
TEST_F(RenderLoopTest, SubmitMarksTheLogAndReleasesTheCamerasTemporaries) {
    // The device holds the temporaries for all contexts, which is why the test asks it, and not a
    // context, what is still held.
    GraphicsDevice& device = GraphicsDevice::current();
    const PropertyId outerId("_OuterTemp"), innerId("_InnerTemp");
    RenderContext outer;
    CommandBuffer get("Outer");
    get.GetTemporaryRT(outerId, 32, 32);
    Graphics::ExecuteCommandBuffer(get);  // held before the inner context was made
    // Establishes that the outer temporary exists before the inner context does. Which of the two
    // came first decides whom the temporary belongs to.
    ASSERT_EQ(device.heldTemporaryCount(), 1);

    RenderContext inner;
    CommandBuffer work("Inner");
    // Got and bound but not released by the buffer itself, so that the release has to come from
    // Submit.
    work.GetTemporaryRT(innerId, 16, 16);
    work.SetRenderTarget(RenderTargetIdentifier(innerId));
    inner.ExecuteCommandBuffer(work);
    inner.Submit();
    EXPECT_EQ(device.FindTemporary(innerId), nullptr);
    EXPECT_NE(device.FindTemporary(outerId), nullptr);

    auto releases = FrameLog::instance().Filter("Submit", CommandOp::ReleaseTemporaryRT);
    // One release in the Submit section: the inner temporary was given back and the outer one left
    // alone.
    ASSERT_EQ(releases.size(), 1u) << Dump();
    auto marks = FrameLog::instance().Filter("Submit", CommandOp::Submit);
    ASSERT_EQ(marks.size(), 1u);
    // The count on the mark is the number of buffers the context had queued, here the one named
    // "Inner".
    EXPECT_EQ(marks[0]->count, 1);
    // The mark closes the camera's section of the log, so the release must be recorded ahead of
    // it.
    EXPECT_EQ(FrameLog::instance().current().back().op, CommandOp::Submit);

    // Got during the outer camera (the inner one came later): its end gives it back.
    outer.Submit();
    EXPECT_EQ(device.FindTemporary(outerId), nullptr);
    EXPECT_EQ(device.heldTemporaryCount(), 0);
    // The whole log, across both contexts, has to pass the validator. An empty result means it
    // found no complaint.
    EXPECT_TRUE(FrameLogValidator::Validate(FrameLog::instance().current()).empty()) << Dump();
}

// Three ways for a camera to be destroyed while something still remembers it as current. In each,
// the current camera must read as null and not as a pointer to a dead object.
TEST_F(RenderLoopTest, ACameraDestroyedWhileCurrentReadsAsNone) {
    // Left current by a caller that never reset it: the next Submit's mark names no camera.
    Camera* left = MakeCamera("left", 0.0f);
    Camera::SetCurrent(left);
    Object::DestroyImmediate(left->gameObject());
    EXPECT_EQ(Camera::current(), nullptr);
    RenderContext context;
    context.Submit();
    auto marks = FrameLog::instance().Filter("Submit", CommandOp::Submit);
    ASSERT_EQ(marks.size(), 1u);
    // With no current camera the mark has nothing to carry as a value.
    EXPECT_TRUE(marks[0]->values.empty());

    // Destroyed by a seen renderer's script while culling put it back as the one before.
    Camera* before = MakeCamera("before", 0.0f);
    Camera* culling = MakeCamera("culling", 1.0f);
    auto* counter = MakeRenderer("seen", {0, 0, 10})->gameObject()->AddComponent<WillRenderCounter>();
    // Runs in the middle of the cull, when `culling` is the current camera and `before` is the one
    // to be put back afterwards. Destroying it there means that the cull must check again at its
    // end.
    counter->onWillRender = [&] { Object::DestroyImmediate(before->gameObject()); };
    Camera::SetCurrent(before);
    context.Cull(ParametersOf(culling));
    EXPECT_EQ(counter->seenBy, (std::vector<Camera*>{culling}));
    EXPECT_EQ(Camera::current(), nullptr);

    // Destroyed during a nested camera's render: the nested end gives back none.
    Camera* outer = MakeCamera("outer", 2.0f);
    // The two begin calls nest, so the end of the inner one would normally make the outer one
    // current again. The outer camera is destroyed in between, which leaves nothing to return to.
    RenderLoop::BeginCameraRendering(context, outer);
    RenderLoop::BeginCameraRendering(context, culling);
    Object::DestroyImmediate(outer->gameObject());
    RenderLoop::EndCameraRendering(context, culling);
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(RenderLoopTest, DrawSkyboxDrawsTheSkyMaterialAroundTheCamera) {
    Camera* camera = MakeCamera("cam");
    camera->transform()->SetPosition(Vector3(3, 4, 5));
    RenderContext context;
    context.DrawSkybox(camera);  // no sky material: nothing
    // Not even an empty buffer may be queued when there is no sky, since empty buffers count as
    // queued too.
    EXPECT_EQ(context.queuedCount(), 0u);

    Material* sky = Material::Create(shader);
    sky->SetName("Sky");
    RenderSettings::skybox = sky;
    context.DrawSkybox(camera);
    context.Submit();
    // The sky is global, so it is put back as soon as the draw has been submitted and before the
    // checks. A failing ASSERT leaves the test early and would otherwise leave the sky set for the
    // tests after it.
    RenderSettings::Reset();
    auto draws = FrameLog::instance().Filter("DrawSkybox", CommandOp::DrawMesh);
    ASSERT_EQ(draws.size(), 1u) << Dump();
    EXPECT_EQ(draws[0]->material, "Sky");
    // The sky is drawn with the first pass alone, although the shader has three.
    EXPECT_EQ(draws[0]->pass, 0);
}

// Each renderer but the first breaks one condition for casting into the split, and all else about
// it is in order. Exactly one draw may be left.
TEST_F(RenderLoopTest, DrawShadowsDrawsTheLightsCastersInTheSplit) {
    Camera* camera = MakeCamera("cam");
    ShaderPass forward{"ForwardLit", {{ShaderTagId("LightMode"), ShaderTagId("Forward")}}, 0, {}};
    ShaderPass caster{"ShadowCaster", {{ShaderTagId("LightMode"), ShaderTagId("ShadowCaster")}}, 0, {}};
    Shader* casting = Object::Create<Shader>();
    casting->SetPasses({forward, caster});
    Material* lit = Material::Create(casting);
    lit->SetName("Lit");
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Hard;
    // Takes layer 3 out for this light. The camera still sees that layer, so the exclusion has to
    // come from the light's own mask.
    sun->cullingMask = ~(1 << 3);
    // Shares no bit with the renderer whose rendering layer mask is 2. This counts because the
    // settings below switch the rendering layer test on.
    sun->renderingLayerMask = 1;

    MeshRenderer* near = MakeRenderer("near", {0, 0, 5}, lit);
    MeshRenderer* offLayer = MakeRenderer("light's masked layer", {0, 0, 6}, lit);
    offLayer->gameObject()->SetLayer(3);
    MeshRenderer* noCasting = MakeRenderer("casts nothing", {0, 0, 7}, lit);
    noCasting->shadowCastingMode = ShadowCastingMode::Off;
    MeshRenderer* otherRendering = MakeRenderer("rendering layer 2", {0, 0, 8}, lit);
    otherRendering->renderingLayerMask = 2;
    MeshRenderer* outsideSplit = MakeRenderer("outside the split", {0, 0, 30}, lit);
    // Uses the fixture's material, whose shader has no ShadowCaster pass, so there is nothing to
    // draw it with although it casts shadows.
    MakeRenderer("no caster pass", {0, 0, 9});

    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    ShadowDrawingSettings settings(results, 0);
    // Centre (0, 0, 6) with radius 5 covers z 1 to 11 along the view. The casters at z 5 to 9 are
    // inside, so their own conditions decide, while the one at z 30 is kept out by the sphere.
    settings.splitData.cullingSphere = Vector4(0, 0, 6, 5);
    settings.useRenderingLayerMaskTest = true;
    context.DrawShadows(settings);
    // The scene has one visible light, so index 3 points past the list. The request must be
    // dropped without harm to the valid one queued before it.
    ShadowDrawingSettings bad(results, 3);
    context.DrawShadows(bad);  // no such visible light: nothing queued
    context.Submit();

    std::vector<std::string> drawn;
    for (const FrameLogEntry* e : FrameLog::instance().Filter("DrawShadows", CommandOp::DrawMesh)) {
        EXPECT_EQ(e->passName, "ShadowCaster");
        drawn.push_back(e->material);
    }
    // Five renderers use the material "Lit", so the name alone does not say which was drawn. That
    // there is a single entry shows that the other four were left out.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Lit"})) << Dump();
    (void)near;
    (void)outsideSplit;
}

// Probes are listed by falling importance, and among equals the smaller box comes first:
// "important" with 2, then "small" with size 4, then "big" with size 20.
TEST_F(RenderLoopTest, VisibleReflectionProbesByImportanceThenSize) {
    Camera* camera = MakeCamera("cam");
    auto probe = [](const char* name, const Vector3& position, float size, int importance, bool textured) {
        auto* p = GameObject::Create(name)->AddComponent<ReflectionProbe>();
        p->transform()->SetPosition(position);
        p->size = Vector3(size, size, size);
        p->importance = importance;
        if (textured) p->texture = Object::Create<Cubemap>(4, TextureFormat::RGBA32);
        return p;
    };
    ReflectionProbe* big = probe("big", {0, 0, 20}, 20, 1, true);
    ReflectionProbe* small = probe("small", {0, 0, 10}, 4, 1, false);
    ReflectionProbe* important = probe("important", {0, 0, 30}, 30, 2, true);
    // This probe and the disabled one have the highest importance. If either were gathered by
    // mistake it would head the list.
    probe("behind", {0, 0, -30}, 4, 5, true);
    probe("off", {0, 0, 10}, 4, 5, true)->SetEnabled(false);

    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    std::vector<ReflectionProbe*> order;
    for (const VisibleReflectionProbe& v : results.visibleReflectionProbes) order.push_back(v.reflectionProbe);
    EXPECT_EQ(order, (std::vector<ReflectionProbe*>{important, small, big}));
    // Index 1 is "small", made without a texture. Such a probe is still listed, with a null
    // texture, so code that uses the list has to test for it.
    EXPECT_EQ(results.visibleReflectionProbes[1].texture, nullptr);
    EXPECT_EQ(results.visibleReflectionProbes[2].bounds.size(), Vector3(20, 20, 20));
}

// The per-object data a draw asks for reaches its property block: light map, probe lighting
// where there is no light map, and the reflection probe the renderer sits in.
TEST_F(RenderLoopTest, PerObjectLightingFillsTheDrawsBlock) {
    Camera* camera = MakeCamera("cam");
    auto* map = Object::Create<Texture2D>(4, 4);
    map->SetName("Lightmap-0");
    LightmapSettings::SetLightmaps({LightmapData{map, nullptr, nullptr}});
    SphericalHarmonicsL2 red;
    red(0, 0) = 1.0f;
    red(0, 6) = 0.25f;
    red(1, 8) = 0.5f;
    auto* probes = Object::Create<LightProbes>();
    // Set refuses data that does not fit together, and without probes the checks further down
    // would compare against the ambient light.
    ASSERT_TRUE(probes->Set({Vector3(0, 0, 14)}, {red}));
    LightmapSettings::SetLightProbes(probes);
    auto* room = GameObject::Create("room")->AddComponent<ReflectionProbe>();
    room->transform()->SetPosition(Vector3(0, 0, 14));
    // A box of size 4 around z 14 runs from z 12 to 16. The baked renderer ends at z 10.5 and
    // misses it, the dynamic one at z 14 sits in its middle.
    room->size = Vector3(4, 4, 4);
    room->texture = Object::Create<Cubemap>(4, TextureFormat::RGBA32);
    room->textureHDRDecodeValues = Vector4(2, 1, 0, 0);

    MeshRenderer* baked = MakeRenderer("baked", {0, 0, 10});
    baked->lightmapIndex = 0;
    baked->lightmapScaleOffset = Vector4(0.5f, 0.5f, 0.25f, 0);
    MakeRenderer("dynamic", {0, 0, 14});  // lit by the probes alone

    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    DrawingSettings drawing(ShaderTagId("Forward"), SortingCriteria::CommonOpaque);
    // Asks for three kinds of data at once. Which of them a renderer gets then depends on the
    // renderer: a light map replaces probe lighting, and a reflection probe needs an overlap with
    // its box.
    drawing.perObjectData = static_cast<uint32_t>(PerObjectData::Lightmaps) | static_cast<uint32_t>(PerObjectData::LightProbe) |
                            static_cast<uint32_t>(PerObjectData::ReflectionProbes);
    CommandBuffer into("draws");
    // Emits straight into a command buffer, without a context, so that the property block of each
    // recorded command can be read directly.
    RendererDrawing::Emit(RendererDrawing::Select(results, drawing, FilteringSettings(RenderQueueRange::opaque())), drawing, into);
    // Reset as soon as the commands are recorded. The blocks must hold their own values by now,
    // and an ASSERT that fails below can't leave the global light maps set.
    LightmapSettings::Reset();

    const MaterialPropertyBlock* bakedBlock = nullptr;
    const MaterialPropertyBlock* dynamicBlock = nullptr;
    for (const RenderCommand& c : into.commands()) {
        ASSERT_EQ(c.op, CommandOp::DrawMesh);
        ASSERT_TRUE(c.properties);
        // Both renderers share mesh and material, so the position in the matrix tells them apart.
        // Each has two Forward draws, and the pointer ends up on the later one.
        Vector3 at = c.matrix.GetPosition();
        (at.z == 10 ? bakedBlock : dynamicBlock) = c.properties.get();
    }
    // Makes sure both renderers were drawn before their blocks are dereferenced.
    ASSERT_TRUE(bakedBlock && dynamicBlock);
    EXPECT_EQ(bakedBlock->GetTexture("zemble_Lightmap"), map);
    EXPECT_EQ(bakedBlock->GetVector("zemble_LightmapST"), Vector4(0.5f, 0.5f, 0.25f, 0));
    // A renderer with a light map gets no probe coefficients, even though they were asked for and
    // the scene has probes.
    EXPECT_FALSE(bakedBlock->HasProperty("zemble_SHAr"));
    EXPECT_FALSE(bakedBlock->HasProperty("zemble_SpecCube0"));  // its box misses the probe's

    EXPECT_FALSE(dynamicBlock->HasProperty("zemble_Lightmap"));
    // The last component joins two red coefficients: 1 - 0.25 = 0.75. The first three stay zero
    // because the linear coefficients were not set.
    EXPECT_EQ(dynamicBlock->GetVector("zemble_SHAr"), Vector4(0, 0, 0, 0.75f));
    EXPECT_EQ(dynamicBlock->GetVector("zemble_SHBr"), Vector4(0, 0.25f, 0, 0));
    EXPECT_EQ(dynamicBlock->GetVector("zemble_SHC"), Vector4(0, 0, 0.5f, 1));
    EXPECT_EQ(dynamicBlock->GetTexture("zemble_SpecCube0"), room->texture.get());
    EXPECT_EQ(dynamicBlock->GetVector("zemble_SpecCube0_HDR"), Vector4(2, 1, 0, 0));
    // Half the size of 4 to each side of the probe at z 14: -2 to 2 in x and y, and 12 to 16 in z.
    EXPECT_EQ(dynamicBlock->GetVector("zemble_SpecCube0_BoxMin"), Vector4(-2, -2, 12, 1));
    EXPECT_EQ(dynamicBlock->GetVector("zemble_SpecCube0_BoxMax"), Vector4(2, 2, 16, 0));
    EXPECT_EQ(dynamicBlock->GetVector("zemble_SpecCube0_ProbePosition"), Vector4(0, 0, 14, 0));
    // One probe overlaps the renderer, so the second slot is left unset and not filled with an
    // empty texture.
    EXPECT_FALSE(dynamicBlock->HasProperty("zemble_SpecCube1"));
}

// Lit draws in a row that would write the same values share the copy the first one recorded.
// Each draw must still see exactly the values it gets when drawn alone, before and after the
// scene changes, and the copies recorded earlier must keep theirs.
TEST_F(RenderLoopTest, LitDrawsShareACopyOnlyWhenTheirValuesAreTheSame) {
    const PropertyId ownValue("_OwnValue");
    auto* map = Object::Create<Texture2D>(4, 4);
    map->SetName("Lightmap-0");
    // The two sets differ in each coefficient that is set, so a draw that wrongly shares the
    // other's copy shows different values.
    SphericalHarmonicsL2 red, blue;
    red(0, 0) = 1.0f;
    red(0, 3) = 0.5f;
    blue(2, 0) = 1.0f;
    blue(2, 8) = 0.25f;
    // How a case places one renderer. The default index of -1 means no light map, so such a
    // renderer takes its light from the probes.
    struct Placed {
        float z;
        bool ownBlock = false;
        int lightmapIndex = -1;
        Vector4 lightmapScaleOffset = Vector4(1, 1, 0, 0);
    };
    struct Case {
        const char* name;
        std::vector<Placed> renderers;  // front to back, as drawn
        bool probes;                    // red at z 10, blue at z 30; else the ambient probe
        size_t copies;                  // distinct copies the draws record
    };
    // Each renderer gives two draws, one for each Forward pass. In the third case the outer
    // renderers record one copy each and the two draws of the middle one record two, 4 in all. The
    // first and last renderer have equal values there, but sharing reaches back to the draw just
    // before and no further. The fourth case is split into 3 in the same way.
    const Case cases[] = {
        {"one ambient probe for all", {{10}, {12}, {14}}, false, 1},
        {"different probe values", {{10}, {30}}, true, 2},
        {"a renderer with its own block between", {{10}, {12, true}, {14}}, false, 4},  // each own draw its copy
        {"a light plan that differs", {{10, false, 0}, {12}, {14, false, 0}}, false, 3},
        {"one light map, other scale and offset", {{10, false, 0, Vector4(0.5f, 0.5f, 0, 0)}, {12, false, 0, Vector4(0.5f, 0.5f, 0.5f, 0)}},
         false, 2},
        {"one light map and scale and offset", {{10, false, 0}, {12, false, 0}}, false, 1},
    };
    Camera* camera = MakeCamera("cam");
    DrawingSettings drawing(ShaderTagId("Forward"), SortingCriteria::CommonOpaque);
    drawing.perObjectData = static_cast<uint32_t>(PerObjectData::Lightmaps) | static_cast<uint32_t>(PerObjectData::LightProbe);
    // Has the light index written for the draws, so their blocks hold a value besides the light
    // map or the probe data.
    drawing.mainLightIndex = 0;
    // Saved before the loop, because each case and the change halfway through it overwrite the
    // global ambient probe.
    const SphericalHarmonicsL2 ambientBefore = RenderSettings::ambientProbe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightmapSettings::SetLightmaps({LightmapData{map, nullptr, nullptr}});
        RenderSettings::ambientProbe = red;
        if (c.probes) {
            auto* probes = Object::Create<LightProbes>();
            ASSERT_TRUE(probes->Set({Vector3(0, 0, 10), Vector3(0, 0, 30)}, {red, blue}));
            LightmapSettings::SetLightProbes(probes);
        }
        std::vector<MeshRenderer*> renderers;
        for (const Placed& p : c.renderers) {
            MeshRenderer* r = MakeRenderer("r", {0, 0, p.z});
            r->lightmapIndex = p.lightmapIndex;
            r->lightmapScaleOffset = p.lightmapScaleOffset;
            // The block is local and ends with this scope, so the renderer can't be left pointing
            // at it.
            if (p.ownBlock) {
                MaterialPropertyBlock own;
                own.SetFloat(ownValue, 1.0f);
                r->SetPropertyBlock(&own);
            }
            renderers.push_back(r);
        }
        RenderContext context;
        CullingResults results = context.Cull(ParametersOf(camera));
        // Every draw's values against the same draw recorded on its own.
        auto checkAgainstAlone = [&](const std::vector<RendererDraw>& draws, const CommandBuffer& buffer) {
            // The buffer and the list of draws must match one to one, since they are compared by
            // index below.
            ASSERT_EQ(buffer.size(), draws.size());
            for (size_t i = 0; i < draws.size(); ++i) {
                CommandBuffer alone("alone");
                // A buffer with a single draw has no draw before it to share with, so its values
                // are the plain ones. They are worked out at the time of the check, so the same
                // helper serves before and after the scene changes.
                RendererDrawing::Emit({draws[i]}, drawing, alone);
                ASSERT_TRUE(buffer.commands()[i].properties && alone.commands()[0].properties);
                EXPECT_EQ(buffer.commands()[i].properties->properties().Describe(), alone.commands()[0].properties->properties().Describe())
                    << "draw " << i;
            }
        };
        std::vector<RendererDraw> draws = RendererDrawing::Select(results, drawing, FilteringSettings(RenderQueueRange::opaque()));
        ASSERT_EQ(draws.size(), 2 * c.renderers.size());  // two forward passes each
        CommandBuffer first("first");
        RendererDrawing::Emit(draws, drawing, first);
        checkAgainstAlone(draws, first);
        // Counts different blocks by address. Equal values in two separate blocks count as two,
        // which is what tells sharing from mere equality.
        std::vector<const MaterialPropertyBlock*> copies;
        for (const RenderCommand& command : first.commands())
            if (std::find(copies.begin(), copies.end(), command.properties.get()) == copies.end()) copies.push_back(command.properties.get());
        EXPECT_EQ(copies.size(), c.copies);
        // The values are kept as text and not as pointers to the blocks, so that a block written
        // over later can be noticed.
        std::vector<std::vector<std::string>> recorded;
        for (const RenderCommand& command : first.commands()) recorded.push_back(command.properties->properties().Describe());

        // The scene changes while the first buffer still holds its copies.
        RenderSettings::ambientProbe = blue;
        // Renderers with a block of their own get a new value as well, so that both sources of a
        // draw's values have changed.
        for (MeshRenderer* r : renderers)
            if (r->HasPropertyBlock()) {
                MaterialPropertyBlock own;
                own.SetFloat(ownValue, 2.0f);
                r->SetPropertyBlock(&own);
            }
        // The two probes swap their light, so each renderer must now show what the other one had.
        if (c.probes) LightmapSettings::lightProbes()->Set({Vector3(0, 0, 10), Vector3(0, 0, 30)}, {blue, red});
        CommandBuffer second("second");
        // Uses the draws selected before the change. Selection decides what is drawn, and the
        // lighting is read when the draws are emitted, so the new values must show up all the
        // same.
        RendererDrawing::Emit(draws, drawing, second);
        checkAgainstAlone(draws, second);
        // The first buffer still holds its commands, so the second recording had to use other
        // blocks. Each value recorded then must read the same now.
        for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first.commands()[i].properties->properties().Describe(), recorded[i]) << "draw " << i;

        // The renderers and light maps go before the next case, whose cull would otherwise gather
        // them too.
        for (MeshRenderer* r : renderers) Object::DestroyImmediate(r->gameObject());
        LightmapSettings::Reset();
    }
    RenderSettings::ambientProbe = ambientBefore;
}

// Across submits (where the copies are handed out from the first again) each frame's draws
// carry that frame's probe lighting.
TEST_F(RenderLoopTest, SharedLitCopiesFollowTheProbeFromFrameToFrame) {
    Camera* camera = MakeCamera("cam");
    MakeRenderer("near", {0, 0, 10});
    MakeRenderer("far", {0, 0, 20});
    DrawingSettings drawing(ShaderTagId("Forward"), SortingCriteria::CommonOpaque);
    drawing.perObjectData = static_cast<uint32_t>(PerObjectData::LightProbe);
    const SphericalHarmonicsL2 ambientBefore = RenderSettings::ambientProbe;
    // One context serves all four frames, so the copies used in one frame are given back by its
    // Submit and taken again in the next.
    RenderContext context;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        // Leaves just this frame's entries in the log, so the count of 4 (two renderers with two
        // passes each) holds for each frame.
        FrameLog::instance().Clear();
        SphericalHarmonicsL2 probe;
        probe(0, 0) = float(frame % 2 ? 1 : 3);  // back and forth, so that earlier frames' copies come round again
        RenderSettings::ambientProbe = probe;
        context.DrawRenderers(context.Cull(ParametersOf(camera)), drawing, FilteringSettings(RenderQueueRange::opaque()));
        context.Submit();
        // Packs the probe in the usual way into a block of its own and compares the text, so the
        // test does not depend on how the coefficients are laid out.
        MaterialPropertyBlock expected;
        expected.SetSHCoefficients(probe);
        const std::vector<std::string> values = expected.properties().Describe();
        auto draws = FrameLog::instance().Filter("DrawRenderers", CommandOp::DrawMesh);
        ASSERT_EQ(draws.size(), 4u) << Dump();
        for (const FrameLogEntry* e : draws) EXPECT_EQ(e->values, values) << Dump();
    }
    RenderSettings::ambientProbe = ambientBefore;
}

// Covers the blend between probes, the fallback when there are none, and the input that is
// refused.
TEST_F(RenderLoopTest, LightProbesInterpolateAndFallBackToAmbient) {
    SphericalHarmonicsL2 a, b, ambient;
    a(0, 0) = 1.0f;
    b(0, 0) = 3.0f;
    ambient(2, 4) = 7.0f;
    RenderSettings::ambientProbe = ambient;
    SphericalHarmonicsL2 out;
    // The scene has no probes yet, so the position and the missing renderer don't matter: the
    // ambient probe comes back as it is.
    LightProbes::GetInterpolatedProbe(Vector3(1, 2, 3), nullptr, out);
    EXPECT_EQ(out(2, 4), 7.0f);  // no probes in the scene

    auto* probes = Object::Create<LightProbes>();
    // One position for two probes. The counts must agree, and the refusal is also written to the
    // log.
    EXPECT_FALSE(probes->Set({Vector3(0, 0, 0)}, {a, b}));
    EXPECT_TRUE(log.Contains("2 probes")) << log.Lines().size();
    // A position that is not a number has no distance to anything, so the whole set is refused
    // before it can spoil the blend.
    EXPECT_FALSE(probes->Set({Vector3(0, 0, 0), Vector3(std::nanf(""), 0, 0)}, {a, b}));
    ASSERT_TRUE(probes->Set({Vector3(0, 0, 0), Vector3(10, 0, 0)}, {a, b}));
    LightmapSettings::SetLightProbes(probes);
    LightProbes::GetInterpolatedProbe(Vector3(0, 0, 0), nullptr, out);
    EXPECT_EQ(out(0, 0), 1.0f);
    // Halfway between the probes the weights are equal: (1 + 3) / 2 = 2.
    LightProbes::GetInterpolatedProbe(Vector3(5, 0, 0), nullptr, out);
    EXPECT_FLOAT_EQ(out(0, 0), 2.0f);
    // At x 2 the first probe is nearer, so the result lies between its value and the midpoint. The
    // exact weight is left open, so the blend may be something other than linear.
    LightProbes::GetInterpolatedProbe(Vector3(2, 0, 0), nullptr, out);
    EXPECT_GT(out(0, 0), 1.0f);
    EXPECT_LT(out(0, 0), 2.0f);

    std::vector<Vector3> positions{{0, 0, 0}, {10, 0, 0}, {5, 0, 0}};
    std::vector<SphericalHarmonicsL2> many;
    std::vector<Vector4> occlusion;
    // The vectors start out empty and are sized by the call to one result for each position, in
    // the same order.
    LightProbes::CalculateInterpolatedLightAndOcclusionProbes(positions, many, occlusion);
    ASSERT_EQ(many.size(), 3u);
    EXPECT_EQ(many[1](0, 0), 3.0f);
    // The probes were set without occlusion data, which reads as 1 in all four channels, that is,
    // unoccluded.
    EXPECT_EQ(occlusion[2], Vector4(1, 1, 1, 1));
    std::vector<SphericalHarmonicsL2> tooShort(2);
    // A span can't grow, so room for two results against three positions is refused.
    EXPECT_FALSE(LightProbes::CalculateInterpolatedLightAndOcclusionProbes(positions, std::span<SphericalHarmonicsL2>(tooShort), {}));
    MaterialPropertyBlock block;
    block.CopySHCoefficientArraysFrom(many);
    EXPECT_EQ(block.GetVectorArray("zemble_SHAr").size(), 3u);
    LightmapSettings::Reset();
    RenderSettings::Reset();
}

// The same scene is culled with different option bits. Renderers are gathered whatever the options
// are, while lights, reflection probes and casters each wait for their own bit.
TEST_F(RenderLoopTest, CullingOptionsChooseWhatIsGathered) {
    Camera* camera = MakeCamera("cam");
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    GameObject::Create("probe")->AddComponent<ReflectionProbe>()->transform()->SetPosition(Vector3(0, 0, 10));
    // Counts twice: as the visible renderer that is found in each case and as the shadow caster
    // that is found when casters are asked for.
    MakeRenderer("caster", {0, 0, 10});
    struct Case {
        uint32_t options;
        size_t lights, probes, casters;
    };
    // The last case leaves the lights out and still gets its casters, so gathering casters does
    // not depend on a visible light.
    const Case cases[] = {
        {CullingOptions::CameraDefault, 1, 1, 1},
        {CullingOptions::None, 0, 0, 0},
        {CullingOptions::NeedsLighting, 1, 0, 0},
        {CullingOptions::ShadowCasters | CullingOptions::NeedsReflectionProbes, 0, 1, 1},
    };
    RenderContext context;
    for (const Case& c : cases) {
        CullingParameters parameters = ParametersOf(camera);
        parameters.cullingOptions = c.options;
        CullingResults results = context.Cull(parameters);
        EXPECT_EQ(results.visibleRenderers.size(), 1u) << c.options;  // always
        EXPECT_EQ(results.visibleLights.size(), c.lights) << c.options;
        EXPECT_EQ(results.visibleReflectionProbes.size(), c.probes) << c.options;
        EXPECT_EQ(results.shadowCasters.size(), c.casters) << c.options;
    }
}

TEST_F(RenderLoopTest, CameraScriptsHearTheirRenderAroundItAlsoWhenNested) {
    GraphicsSettings::SetRenderPipelineAsset(&asset);
    Camera* main = MakeCamera("main");
    Camera* mirror = MakeCamera("mirror");
    mirror->SetEnabled(false);
    std::vector<std::string> journal;
    // Both cameras write into one journal, so it shows their order relative to each other and not
    // just within each camera.
    for (Camera* c : {main, mirror}) c->gameObject()->AddComponent<RenderNotes>()->journal = &journal;
    MeshRenderer* renderer = MakeRenderer("surface", {0, 0, 10});
    auto* counter = renderer->gameObject()->AddComponent<WillRenderCounter>();
    bool rendering = false;
    // The same guard as in the nested render test: the mirror sees this renderer too, and its
    // notice must not start another render.
    counter->onWillRender = [&] {
        if (rendering) return;
        rendering = true;
        mirror->Render();
        rendering = false;
    };
    frames.Step();
    // The mirror is rendered from within the main camera's cull. That "main pre" comes first shows
    // that a camera's scripts hear of the render before its cull begins.
    EXPECT_EQ(journal, (std::vector<std::string>{"main pre", "mirror pre", "mirror post", "main post"}));
}

// Sets a culling matrix that looks the opposite way and checks that culling follows it, that the
// camera's drawing view does not, and that a reset restores the usual one.
TEST_F(RenderLoopTest, ACullingMatrixSetByHandDecidesWhatIsSeen) {
    Camera* camera = MakeCamera("cam");
    MeshRenderer* ahead = MakeRenderer("ahead", {0, 0, 10});
    RenderContext context;
    EXPECT_TRUE(Contains(context.Cull(ParametersOf(camera)).visibleRenderers, ahead));
    // The view turned round: culling looks backwards while the camera's own matrices stay.
    const Matrix4x4 view = camera->worldToCameraMatrix();
    // The half turn is applied after the view matrix, so it happens in the camera's own space:
    // what was ahead is now behind.
    const Matrix4x4 turned = Matrix4x4::Rotate(Quaternion::Euler(Vector3(0, 180, 0))) * view;
    camera->SetCullingMatrix(camera->projectionMatrix() * turned);
    EXPECT_TRUE(camera->hasCustomCullingMatrix());
    EXPECT_FALSE(Contains(context.Cull(ParametersOf(camera)).visibleRenderers, ahead));
    EXPECT_TRUE(camera->worldToCameraMatrix().Equals(view));
    camera->ResetCullingMatrix();
    EXPECT_TRUE(Contains(context.Cull(ParametersOf(camera)).visibleRenderers, ahead));
    // After the reset the matrix is derived from projection times view again and not frozen at the
    // value it had before.
    EXPECT_TRUE(camera->cullingMatrix().Equals(camera->projectionMatrix() * camera->worldToCameraMatrix()));
}

// Three draws with the same camera and a changing Skybox component. A component counts when it is
// enabled and has a material; otherwise the scene's sky is used.
TEST_F(RenderLoopTest, ACamerasOwnSkyboxComesBeforeTheScenesSky) {
    Camera* camera = MakeCamera("cam");
    Material* scene = Material::Create(shader);
    scene->SetName("SceneSky");
    Material* own = Material::Create(shader);
    own->SetName("OwnSky");
    RenderSettings::skybox = scene;
    auto* sky = camera->gameObject()->AddComponent<Skybox>();
    RenderContext context;
    context.DrawSkybox(camera);  // no material on the component: the scene's
    sky->material = own;
    context.DrawSkybox(camera);
    // The component keeps its material, so the return to the scene's sky must come from its being
    // disabled.
    sky->SetEnabled(false);
    context.DrawSkybox(camera);
    // All three draws are run here, after the last change. They still differ, so the sky is chosen
    // when DrawSkybox is called and not when the queue runs.
    context.Submit();
    RenderSettings::Reset();
    auto draws = FrameLog::instance().Filter("DrawSkybox", CommandOp::DrawMesh);
    ASSERT_EQ(draws.size(), 3u) << Dump();
    EXPECT_EQ(draws[0]->material, "SceneSky");
    EXPECT_EQ(draws[1]->material, "OwnSky");
    EXPECT_EQ(draws[2]->material, "SceneSky");
}

// Queued copies take the storage earlier submits gave back: each runs what its buffer held when
// it was queued, and nothing of an earlier frame's buffers runs again.
// Recorded draws keep copies of their property values, and a copy is filled again for a later
// draw: only once no recorded command holds it, so every draw keeps what it was recorded with.
TEST_F(RenderLoopTest, RecordedPropertyValuesStayTheirOwnWhenCopiesAreReused) {
    const PropertyId id("_ReusedCopy");
    Camera* camera = MakeCamera("cam");
    // The first renderer's mesh serves the draws recorded by hand, while both renderers also give
    // draws of their own through the cull.
    Mesh* mesh = MakeRenderer("near", {0, 0, 10})->mesh();
    MakeRenderer("far", {0, 0, 20});
    MaterialPropertyBlock block;
    block.SetFloat(id, 1.0f);
    // Recorded once and kept for all three frames. Its copy is in use the whole time, so it must
    // not be filled again for the other draws.
    CommandBuffer held("Held");
    held.DrawMesh(mesh, Matrix4x4::identity, material, 0, 0, &block);
    block.SetFloat(id, 5.0f);  // after recording: not the draw's
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        FrameLog::instance().Clear();
        RenderContext context;
        context.ExecuteCommandBuffer(held);
        CommandBuffer other("Other");
        // Another value in each frame, 2, 3 and 4, none of which equals the 1 held by the
        // long-lived buffer.
        block.SetFloat(id, 2.0f + float(frame));
        other.DrawMesh(mesh, Matrix4x4::identity, material, 0, 0, &block);
        context.ExecuteCommandBuffer(other);
        // The renderers' own draws get the main light's index written into copies of their own.
        DrawingSettings drawing(ShaderTagId("Forward"), SortingCriteria::CommonOpaque);
        // Uses the frame number as the index, so a copy still holding last frame's values gives a
        // different text in the log.
        drawing.mainLightIndex = frame;
        context.DrawRenderers(context.Cull(ParametersOf(camera)), drawing, FilteringSettings(RenderQueueRange::opaque()));
        context.Submit();

        // Checks the recorded commands after the Submit, once all the other draws of the frame
        // have taken their copies.
        EXPECT_EQ(held.commands()[0].properties->GetFloat(id), 1.0f);
        EXPECT_EQ(other.commands()[0].properties->GetFloat(id), 2.0f + float(frame));
        auto draws = FrameLog::instance().Filter("DrawRenderers", CommandOp::DrawMesh);
        ASSERT_EQ(draws.size(), 4u) << Dump();  // two forward passes of each renderer
        for (const FrameLogEntry* e : draws)
            EXPECT_NE(std::find(e->values.begin(), e->values.end(), "_MainLightIndex=" + std::to_string(frame)), e->values.end()) << Dump();
        auto held0 = FrameLog::instance().Filter("Held", CommandOp::DrawMesh);
        ASSERT_EQ(held0.size(), 1u);
        EXPECT_NE(std::find(held0[0]->values.begin(), held0[0]->values.end(), "_ReusedCopy=1"), held0[0]->values.end()) << Dump();
    }
}

// Queues a buffer by exchange: the context takes over the recorded commands and the caller's
// buffer comes back empty, ready for new ones. The name stays with the buffer.
TEST_F(RenderLoopTest, ABufferQueuedAndClearedRunsAsRecordedAndIsEmptyAfter) {
    const PropertyId id("_TakenQueue");
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        FrameLog::instance().Clear();
        RenderContext context;
        CommandBuffer a("Taken");
        a.SetGlobalFloat(id, 10.0f + float(frame));
        // A long string needs storage of its own, which must travel with the command into the
        // queue. The frame number at its end would give away a string left over from an earlier
        // frame.
        a.EnableShaderKeyword("_A_KEYWORD_LONGER_THAN_WHAT_A_COMMAND_HOLDS_IN_PLACE_" + std::to_string(frame));
        context.ExecuteCommandBufferAndClear(a);
        EXPECT_EQ(a.size(), 0u);
        EXPECT_EQ(a.name(), "Taken");
        // Both the new name and the new value come after the exchange. If the buffer still shared
        // anything with the queue, the log would show "Later" or the global would end at 99.
        a.SetName("Later");
        a.SetGlobalFloat(id, 99.0f);  // recorded after it was queued: not run
        CommandBuffer b("Copied");
        b.SetGlobalFloat(id, 1.0f + float(frame));
        context.ExecuteCommandBuffer(b);
        context.Submit();
        auto keywords = FrameLog::instance().Filter("Taken", CommandOp::EnableShaderKeyword);
        ASSERT_EQ(keywords.size(), 1u) << Dump();
        EXPECT_EQ(keywords[0]->keywords, std::vector<std::string>{"_A_KEYWORD_LONGER_THAN_WHAT_A_COMMAND_HOLDS_IN_PLACE_" + std::to_string(frame)});
        EXPECT_EQ(FrameLog::instance().Filter("Taken", CommandOp::SetGlobal).size(), 1u) << Dump();
        EXPECT_TRUE(FrameLog::instance().Filter("Later").empty()) << Dump();
        // The copied buffer was queued second, so its value is the one that stands: 1 plus the
        // frame number, not 10 plus it.
        EXPECT_EQ(Shader::GetGlobalFloat(id), 1.0f + float(frame));
    }
}

// Binds and the rarer operations' values live beside a buffer's commands: queued by exchange
// or by copy, each command must run with its own.
TEST_F(RenderLoopTest, QueuedBuffersRunTheirOwnBindsAndDetails) {
    const PropertyId lights("_QueuedLights");
    // Two targets of different sizes, so that they are two different textures whose names can tell
    // the binds apart in the log.
    Ref<RenderTexture> first = RenderTexture::GetTemporary(8, 8), second = RenderTexture::GetTemporary(4, 4);
    FrameLog::instance().Clear();
    RenderContext context;
    CommandBuffer a("Queued");
    a.SetRenderTarget(RenderTargetIdentifier(first.get()));
    a.SetGlobalVectorArray(lights, {Vector4(1, 0, 0, 0)});
    a.SetViewProjectionMatrices(Matrix4x4::identity, Matrix4x4::Scale(Vector3(1, 1, 1)));
    // The first set of records leaves by exchange, and the same buffer is filled again at once.
    // The second set is then queued by copy, so both ways are present in one Submit.
    context.ExecuteCommandBufferAndClear(a);
    a.SetViewProjectionMatrices(Matrix4x4::identity, Matrix4x4::Scale(Vector3(2, 2, 2)));
    a.SetRenderTarget(RenderTargetIdentifier(second.get()));
    a.SetGlobalVectorArray(lights, {Vector4(2, 0, 0, 0), Vector4(3, 0, 0, 0)});
    context.ExecuteCommandBuffer(a);
    // Empties the buffer before anything has run. The copy in the queue has to hold its own binds,
    // arrays and matrices by then.
    a.Clear();
    context.Submit();

    auto binds = FrameLog::instance().Filter("Queued", CommandOp::SetRenderTarget);
    ASSERT_EQ(binds.size(), 2u) << Dump();
    ASSERT_EQ(binds[0]->targets.size(), 1u);
    EXPECT_EQ(binds[0]->targets[0].name, first->name());
    ASSERT_EQ(binds[1]->targets.size(), 1u);
    EXPECT_EQ(binds[1]->targets[0].name, second->name());
    auto arrays = FrameLog::instance().Filter("Queued", CommandOp::SetGlobal);
    ASSERT_EQ(arrays.size(), 2u);
    // The arrays have one and two elements, so the logged length shows which command got which
    // values.
    EXPECT_EQ(arrays[0]->values, std::vector<std::string>{"_QueuedLights=vector[1]"});
    EXPECT_EQ(arrays[1]->values, std::vector<std::string>{"_QueuedLights=vector[2]"});
    EXPECT_EQ(Shader::globals().GetVectorArray(lights).size(), 2u);
    // The scale of 2 belongs to the second buffer, which ran last. A mix-up of the matrices stored
    // beside the commands would leave the scale of 1.
    EXPECT_EQ(GraphicsDevice::current().projectionMatrix(), Matrix4x4::Scale(Vector3(2, 2, 2)));
    // Released after the checks, which still read the names of both textures.
    RenderTexture::ReleaseTemporary(first.get());
    RenderTexture::ReleaseTemporary(second.get());
}

// Queues by copy over several frames, with the source cleared, renamed and refilled before Submit,
// to show that an entry on reused storage runs what was queued and nothing else.
TEST_F(RenderLoopTest, QueuedCopiesStayTheirOwnAcrossSubmits) {
    const PropertyId id("_RecycledQueue");
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        FrameLog::instance().Clear();
        RenderContext context;
        CommandBuffer a("A long enough name to live on the heap");
        a.SetGlobalFloat(id, 10.0f + float(frame));
        a.SetGlobalFloat(id, 1.0f);
        context.ExecuteCommandBuffer(a);
        a.Clear();
        a.SetName("Changed");
        a.SetGlobalFloat(id, 99.0f);  // after it was queued: not run
        CommandBuffer b("B");
        // From the second frame on this buffer is empty, though storage that held its command in
        // the first frame may be used again. If that old command ran, the global would end at 2
        // and not at 1.
        if (frame == 0) b.SetGlobalFloat(id, 2.0f);
        context.ExecuteCommandBuffer(b);
        context.Submit();
        EXPECT_EQ(FrameLog::instance().Filter("A long enough name to live on the heap", CommandOp::SetGlobal).size(), 2u) << Dump();
        EXPECT_EQ(FrameLog::instance().Filter("B", CommandOp::SetGlobal).size(), frame == 0 ? 1u : 0u) << Dump();
        EXPECT_TRUE(FrameLog::instance().Filter("Changed").empty()) << Dump();
        EXPECT_EQ(Shader::GetGlobalFloat(id), frame == 0 ? 2.0f : 1.0f);
    }
}

// Empty buffers, however they are queued (a copy, an exchange, a selection of no draws), are
// counted as queued and run as nothing; a nested render's Submit counts only its own.
TEST_F(RenderLoopTest, EmptyBuffersCountAsQueuedAndRunAsNothing) {
    Camera* camera = MakeCamera("empty", 0.0f);
    const PropertyId id("_AfterEmpties");
    RenderContext outer;
    CullingResults none = outer.Cull(ParametersOf(camera));  // no renderers in the scene
    CommandBuffer empty("Empty"), work("Work");
    outer.ExecuteCommandBuffer(empty);
    outer.ExecuteCommandBufferAndClear(empty);
    outer.DrawRenderers(none, DrawingSettings(ShaderTagId("Forward"), SortingCriteria::CommonOpaque), FilteringSettings());
    work.SetGlobalFloat(id, 3.0f);
    outer.ExecuteCommandBufferAndClear(work);
    // Four calls, four entries: the empty copy, the empty exchange, the selection without draws,
    // and the buffer with work in it.
    EXPECT_EQ(outer.queuedCount(), 4u);
    {
        // Made while the outer context still has four entries waiting. Its Submit must run and
        // count its own entry and leave those alone.
        RenderContext nested;
        nested.ExecuteCommandBuffer(empty);
        EXPECT_EQ(nested.queuedCount(), 1u);
        nested.Submit();
        EXPECT_EQ(nested.queuedCount(), 0u);
    }
    outer.Submit();
    EXPECT_EQ(outer.queuedCount(), 0u);
    auto marks = FrameLog::instance().Filter("Submit", CommandOp::Submit);
    ASSERT_EQ(marks.size(), 2u);
    // The nested Submit ran first, so its mark comes first, with a count of 1. The outer mark
    // shows 4, the empty entries included.
    EXPECT_EQ(marks[0]->count, 1);
    EXPECT_EQ(marks[1]->count, 4);
    // Leaves out the marks and collects the buffer names of all other entries. Just "Work" may be
    // there, so an empty buffer puts nothing in the log.
    std::vector<std::string> ran;
    for (const FrameLogEntry& e : FrameLog::instance().current())
        if (e.op != CommandOp::Submit) ran.push_back(e.buffer);
    EXPECT_EQ(ran, (std::vector<std::string>{"Work"})) << Dump();
    EXPECT_EQ(Shader::GetGlobalFloat(id), 3.0f);
    // The next Submit starts its count afresh.
    outer.Submit();
    // A second Submit with nothing queued still leaves a mark, with a count of 0. The four entries
    // from before are not counted again.
    EXPECT_EQ(FrameLog::instance().Filter("Submit", CommandOp::Submit).back()->count, 0);
}

// Queue entries pass between contexts and the thread's spares, taken by copy or by exchange, and
// go from buffers of many records (binds and detailed ones too) to buffers of few: each Submit
// runs exactly what was queued last, in order, and a buffer handed over records afresh.
TEST_F(RenderLoopTest, ReusedQueueEntriesRunOnlyWhatWasQueuedLast) {
    // How many records of each kind a buffer gets in one frame. Binds and arrays are counted apart
    // from the plain globals since their values are stored beside the commands.
    struct Row {
        const char* name;
        bool exchange;  // ExecuteCommandBufferAndClear, else a copy and a Clear
        int globals, binds, arrays;
    };
    // The amounts rise and fall for the same buffer: "Big" goes from 6, 2 and 2 records down to 2,
    // 1 and 0, then 0, 1 and 0, and back up to 5, 3 and 1. Old records would be seen wherever
    // fewer are queued than before. The order of the buffers and the way they are queued change as
    // well.
    const std::vector<std::vector<Row>> frames = {
        {{"Big", false, 6, 2, 2}, {"Swapped", true, 4, 1, 1}, {"Plain", false, 3, 0, 0}},
        {{"Swapped", true, 1, 0, 0}, {"Big", true, 2, 1, 0}, {"Plain", false, 0, 0, 1}},
        {{"Plain", true, 0, 0, 0}, {"Swapped", false, 1, 1, 1}, {"Big", true, 0, 1, 0}},
        {{"Big", true, 5, 3, 1}, {"Plain", true, 2, 0, 0}},
    };
    Ref<RenderTexture> target = RenderTexture::GetTemporary(4, 4);
    const PropertyId value("_ReusedEntry"), array("_ReusedEntryArray");
    std::map<std::string, CommandBuffer> buffers;  // kept from frame to frame, as pooled ones are
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        FrameLog::instance().Clear();
        RenderContext context;
        std::vector<std::string> order;
        for (const Row& r : frames[f]) {
            CommandBuffer& b = buffers[r.name];
            // Set in each frame, since a buffer that the map has just made has no name yet and the
            // log is searched by it.
            b.SetName(r.name);
            for (int i = 0; i < r.globals; ++i) b.SetGlobalFloat(value, float(i));
            for (int i = 0; i < r.binds; ++i) b.SetRenderTarget(RenderTargetIdentifier(target.get()));
            for (int i = 0; i < r.arrays; ++i) b.SetGlobalVectorArray(array, {Vector4(float(i), 0, 0, 0)});
            if (r.exchange) {
                context.ExecuteCommandBufferAndClear(b);
                // After an exchange the buffer must be empty but keep its name, whatever storage
                // it was given in return.
                EXPECT_EQ(b.size(), 0u) << r.name;
                EXPECT_EQ(b.name(), r.name);
            } else {
                context.ExecuteCommandBuffer(b);
                b.Clear();
            }
            // A row without any records, such as "Plain" in the third frame, is queued but leaves
            // no entry in the log, so it is not expected in the order.
            if (r.globals + r.binds + r.arrays > 0) order.push_back(r.name);
        }
        context.Submit();
        for (const Row& r : frames[f]) {
            // Single values and arrays are logged under the same operation, so their numbers are
            // added together.
            EXPECT_EQ(FrameLog::instance().Filter(r.name, CommandOp::SetGlobal).size(), size_t(r.globals + r.arrays)) << r.name << Dump();
            EXPECT_EQ(FrameLog::instance().Filter(r.name, CommandOp::SetRenderTarget).size(), size_t(r.binds)) << r.name << Dump();
        }
        // Entries that follow each other from the same buffer are folded into one name. A buffer
        // whose commands were split up or run twice apart would appear more than once.
        std::vector<std::string> ran;
        for (const FrameLogEntry& e : FrameLog::instance().current())
            if (e.op != CommandOp::Submit && (ran.empty() || ran.back() != e.buffer)) ran.push_back(e.buffer);
        EXPECT_EQ(ran, order) << Dump();
        auto submits = FrameLog::instance().Filter("Submit", CommandOp::Submit);
        ASSERT_EQ(submits.size(), 1u);
        // The count goes by the rows queued in this frame, the empty ones included.
        EXPECT_EQ(submits[0]->count, int(frames[f].size()));
    }
    RenderTexture::ReleaseTemporary(target.get());
}
