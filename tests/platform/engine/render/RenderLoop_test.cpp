#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderLoop.h"
#include "platform/engine/render/RenderPipelineAsset.h"
#include "platform/engine/render/RenderPipelineManager.h"
#include "platform/engine/render/RendererDrawing.h"
#include "tests/platform/engine/render/RenderTestFixture.h"

using namespace Zemble;

namespace {

// A forward pipeline in miniature: per camera, set up, cull, draw the opaque "Forward" passes, submit.
class TestPipeline : public RenderPipeline {
public:
    explicit TestPipeline(int* disposed) : disposed_(disposed) {}
    void Render(RenderContext& context, const std::vector<Camera*>& cameras) override {
        RenderLoop::BeginFrameRendering(context, cameras);
        for (Camera* camera : cameras) {
            RenderLoop::BeginCameraRendering(context, camera);
            CullingParameters parameters;
            if (camera->TryGetCullingParameters(parameters)) {
                context.SetupCameraProperties(camera);
                CullingResults results = context.Cull(parameters);
                lastVisible[camera] = results.visibleRenderers.size();
                context.DrawRenderers(results, DrawingSettings(ShaderTagId("Forward"), SortingCriteria::CommonOpaque),
                                      FilteringSettings(RenderQueueRange::opaque()));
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

class TestPipelineAsset : public RenderPipelineAsset {
public:
    std::unique_ptr<RenderPipeline> CreatePipeline() override {
        ++created;
        auto pipeline = std::make_unique<TestPipeline>(&disposed);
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
    std::vector<Camera*> seenBy;
    int visible = 0, invisible = 0;
    std::function<void()> onWillRender;
    void OnWillRenderObject() override {
        seenBy.push_back(Camera::current());
        if (onWillRender) onWillRender();
    }
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(WillRenderCounter)

namespace {

class RenderLoopTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RenderLoop::Reset();
        GraphicsSettings::Reset();
        shader = Object::Create<Shader>();
        ShaderPass forward{"ForwardLit", {{ShaderTagId("LightMode"), ShaderTagId("Forward")}}, 0, {}};
        ShaderPass depth{"DepthOnly", {{ShaderTagId("LightMode"), ShaderTagId("Depth")}}, 0, {}};
        ShaderPass extra{"Outline", {{ShaderTagId("LightMode"), ShaderTagId("Forward")}}, 0, {}};
        shader->SetPasses({forward, depth, extra});
        material = Material::Create(shader);
        material->SetName("Opaque");
        mesh = Object::Create<Mesh>();
        mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
        mesh->SetTriangles({0, 1, 2});
        mesh->RecalculateBounds();
    }
    void TearDown() override {
        GraphicsSettings::Reset();
        RenderLoop::Reset();
        RenderTest::TearDown();
    }
    // A camera at the origin looking down +z.
    Camera* MakeCamera(const char* name, float depth = 0.0f) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->depth = depth;
        camera->aspect = 1.0f;
        camera->fieldOfView = 90.0f;
        camera->farClipPlane = 100.0f;
        return camera;
    }
    MeshRenderer* MakeRenderer(const char* name, const Vector3& position, Material* with = nullptr) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(with ? with : material);
        return renderer;
    }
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

TEST_F(RenderLoopTest, CullingTable) {
    Camera* camera = MakeCamera("cam");
    camera->cullingMask = ~(1 << 5);
    struct Case {
        const char* name;
        Vector3 position;
        int layer;
        bool forceOff, disabled, inactive, expected;
    };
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
    std::vector<std::pair<const Case*, MeshRenderer*>> made;
    for (const Case& c : cases) {
        MeshRenderer* r = MakeRenderer(c.name, c.position);
        r->gameObject()->SetLayer(c.layer);
        r->forceRenderingOff = c.forceOff;
        if (c.disabled) r->SetEnabled(false);
        if (c.inactive) r->gameObject()->SetActive(false);
        made.push_back({&c, r});
    }
    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    for (auto& [c, r] : made) EXPECT_EQ(Contains(results.visibleRenderers, r), c->expected) << c->name;
}

TEST_F(RenderLoopTest, LightVisibilityAndIndexMap) {
    Camera* camera = MakeCamera("cam");
    auto light = [](const char* name, LightType type, const Vector3& position, float range) {
        auto* l = GameObject::Create(name)->AddComponent<Light>();
        l->type = type;
        l->range = range;
        l->transform()->SetPosition(position);
        return l;
    };
    Light* sun = light("sun", LightType::Directional, {0, 0, -500}, 1);
    Light* near = light("near", LightType::Point, {0, 0, 5}, 2);
    Light* reaching = light("reaching", LightType::Spot, {0, 0, -5}, 6);  // behind, but its range crosses the near plane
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
    for (const VisibleLight& v : results.visibleLights) {
        if (v.light != near) continue;
        EXPECT_EQ(v.finalColor, Color(2, 1, 0));
        EXPECT_EQ(v.localToWorldMatrix.GetPosition(), Vector3(0, 0, 5));
    }

    EXPECT_EQ(results.GetLightIndexMap(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(results.SetLightIndexMap({0, 1}));
    EXPECT_TRUE(results.SetLightIndexMap({-1, 0, 1}));
    EXPECT_EQ(results.GetLightIndexMap(), (std::vector<int>{-1, 0, 1}));
}

TEST_F(RenderLoopTest, DrawRenderersSelectsByPassQueueAndMasks) {
    Camera* camera = MakeCamera("cam");
    Material* transparent = Material::Create(*material);
    transparent->SetRenderQueue(3000);
    MeshRenderer* opaque = MakeRenderer("opaque", {0, 0, 10});
    MeshRenderer* glass = MakeRenderer("glass", {0, 0, 12}, transparent);
    MeshRenderer* layered = MakeRenderer("layered", {0, 0, 14});
    layered->gameObject()->SetLayer(3);
    MeshRenderer* otherRendering = MakeRenderer("rendering layer 2", {0, 0, 16});
    otherRendering->renderingLayerMask = 2;

    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    struct Case {
        const char* name;
        std::vector<const char*> tags;
        FilteringSettings filtering;
        std::vector<std::pair<Renderer*, int>> expected;  // renderer and pass, in draw order
    };
    const Case cases[] = {
        {"forward opaque: both forward passes of each", {"Forward"}, FilteringSettings(RenderQueueRange::opaque()),
         {{opaque, 0}, {opaque, 2}, {layered, 0}, {layered, 2}, {otherRendering, 0}, {otherRendering, 2}}},
        {"tags in list order", {"Depth", "Forward"}, FilteringSettings(RenderQueueRange::opaque(), ~(1 << 3), 1),
         {{opaque, 1}, {opaque, 0}, {opaque, 2}}},
        {"transparent only", {"Forward"}, FilteringSettings(RenderQueueRange::transparent()), {{glass, 0}, {glass, 2}}},
        {"unknown tag", {"Meta"}, FilteringSettings(), {}},
        {"untagged passes answer to the default name", {Shader::kDefaultPassName}, FilteringSettings(), {}},
    };
    for (const Case& c : cases) {
        DrawingSettings drawing;
        for (const char* t : c.tags) drawing.shaderPassNames.push_back(ShaderTagId(t));
        auto draws = RendererDrawing::Select(results, drawing, c.filtering);
        std::vector<std::pair<Renderer*, int>> got;
        for (const RendererDraw& d : draws) got.push_back({d.renderer, d.pass});
        EXPECT_EQ(got, c.expected) << c.name;
    }

    // The override material replaces every chosen draw's material and pass.
    Material* overrideMaterial = Material::Create(shader);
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
    context.Submit();
    auto logged = FrameLog::instance().Filter("DrawRenderers", CommandOp::DrawMesh);
    ASSERT_EQ(logged.size(), 1u) << Dump();
    EXPECT_EQ(logged[0]->material, "Opaque");
    EXPECT_EQ(logged[0]->pass, 1);
}

TEST_F(RenderLoopTest, DrawRenderersOrder) {
    Camera* camera = MakeCamera("cam");
    Material* transparent = Material::Create(*material);
    transparent->SetRenderQueue(3000);
    Material* late = Material::Create(*material);
    late->SetRenderQueue(2400);
    MeshRenderer* far = MakeRenderer("far", {0, 0, 30});
    MeshRenderer* near = MakeRenderer("near", {0, 0, 5});
    MeshRenderer* middle = MakeRenderer("middle", {0, 0, 15});
    MeshRenderer* nearLateQueue = MakeRenderer("near, queue 2400", {0, 0, 4}, late);
    MeshRenderer* glassFar = MakeRenderer("glass far", {0, 0, 25}, transparent);
    MeshRenderer* glassNear = MakeRenderer("glass near", {0, 0, 8}, transparent);
    MeshRenderer* front = MakeRenderer("sorting order 1", {0, 0, 40});
    front->sortingOrder = 1;

    RenderContext context;
    CullingResults results = context.Cull(ParametersOf(camera));
    DrawingSettings drawing(ShaderTagId("Depth"), SortingCriteria::CommonOpaque);
    struct Case {
        const char* name;
        SortingCriteria criteria;
        RenderQueueRange range;
        std::vector<Renderer*> expected;
    };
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

TEST_F(RenderLoopTest, EngineRendersEnabledCamerasInDepthOrderAndNotifiesOncePerCamera) {
    GraphicsSettings::SetRenderPipelineAsset(&asset);
    Camera* second = MakeCamera("second", 2.0f);
    Camera* first = MakeCamera("first", 1.0f);
    MakeCamera("disabled", 0.0f)->SetEnabled(false);
    MeshRenderer* renderer = MakeRenderer("seen", {0, 0, 10});
    auto* counter = renderer->gameObject()->AddComponent<WillRenderCounter>();

    std::vector<Camera*> order;
    RenderLoop::AddBeginCameraRendering([&](RenderContext&, Camera* c) { order.push_back(c); });
    frames.Step();
    EXPECT_EQ(asset.created, 1);
    EXPECT_EQ(order, (std::vector<Camera*>{first, second}));
    EXPECT_EQ(counter->seenBy, (std::vector<Camera*>{first, second}));
    EXPECT_EQ(Camera::current(), nullptr);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(counter->visible, 1);

    // Culling the same camera again in the frame does not repeat the notice.
    RenderContext context;
    context.Cull(ParametersOf(first));
    EXPECT_EQ(counter->seenBy.size(), 2u);

    // Out of every view: invisible at the next frame's end, once.
    renderer->transform()->SetPosition(Vector3(0, 0, -50));
    frames.Step(2);
    EXPECT_EQ(counter->invisible, 1);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(counter->seenBy.size(), 2u);
}

TEST_F(RenderLoopTest, NestedRenderFromTheAboutToBeRenderedNotice) {
    GraphicsSettings::SetRenderPipelineAsset(&asset);
    Camera* main = MakeCamera("main");
    Camera* mirror = MakeCamera("mirror");
    mirror->SetEnabled(false);  // rendered by hand only
    auto* target = Object::Create<RenderTexture>(64, 64, 16);
    mirror->targetTexture = target;
    MeshRenderer* renderer = MakeRenderer("mirror surface", {0, 0, 10});
    auto* counter = renderer->gameObject()->AddComponent<WillRenderCounter>();
    std::vector<Camera*> currentAfterNested;
    bool rendering = false;
    counter->onWillRender = [&] {
        if (rendering) return;  // the mirror does not render itself inside its own render
        rendering = true;
        mirror->Render();
        currentAfterNested.push_back(Camera::current());
        rendering = false;
    };
    std::vector<Camera*> ended;
    RenderLoop::AddEndCameraRendering([&](RenderContext&, Camera* c) { ended.push_back(c); });

    frames.Step();
    EXPECT_EQ(counter->seenBy, (std::vector<Camera*>{main, mirror}));
    EXPECT_EQ(ended, (std::vector<Camera*>{mirror, main}));
    // The outer camera is current again after the nested one, and its own draw still happened.
    EXPECT_EQ(currentAfterNested, (std::vector<Camera*>{main}));
    EXPECT_EQ(asset.last->lastVisible[main], 1u);
    auto draws = FrameLog::instance().Filter("DrawRenderers", CommandOp::DrawMesh);
    EXPECT_EQ(draws.size(), 4u) << Dump();  // two forward passes, for each camera
}

TEST_F(RenderLoopTest, PipelineAssetChangeDisposesAndRecreates) {
    TestPipelineAsset& a = asset;
    TestPipelineAsset& b = otherAsset;
    MakeCamera("cam");
    GraphicsSettings::SetRenderPipelineAsset(&a);
    frames.Step();
    TestPipeline* first = a.last;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RenderPipelineManager::currentPipeline(), first);

    GraphicsSettings::SetRenderPipelineAsset(&b);
    EXPECT_EQ(a.disposed, 1);  // at once, not at the next frame
    EXPECT_EQ(RenderPipelineManager::currentPipeline(), nullptr);
    EXPECT_EQ(b.created, 0);
    frames.Step();
    EXPECT_EQ(b.created, 1);
    EXPECT_EQ(b.last->frames, 1);
    EXPECT_EQ(a.created, 1);
}

TEST_F(RenderLoopTest, WithoutPipelineOrCameraTheBackBufferIsClearedToBlack) {
    MakeCamera("cam");
    frames.Step();
    auto clears = FrameLog::instance().Filter("Clear", CommandOp::ClearRenderTarget);
    ASSERT_EQ(clears.size(), 1u) << Dump();
}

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
    MeshRenderer* tower = MakeRenderer("tower", camera->transform()->TransformPoint(Vector3(0, 0, 10)) - sun->transform()->forward() * 30);
    tower->transform()->SetLocalScale(Vector3(2, 2, 2));

    CullingParameters parameters = ParametersOf(camera);
    parameters.shadowDistance = 50.0f;
    RenderContext context;
    CullingResults results = context.Cull(parameters);
    ASSERT_EQ(results.visibleLights.size(), 1u);
    const int count = 4;
    const Vector3 ratios(0.1f, 0.25f, 0.5f);
    const float ends[count + 1] = {camera->nearClipPlane, 5.0f, 12.5f, 25.0f, 50.0f};
    for (int c = 0; c < count; ++c) {
        Matrix4x4 view, projection;
        ShadowSplitData split;
        ASSERT_TRUE(results.ComputeDirectionalShadowCascade(0, c, count, ratios, 1024, 0.2f, view, projection, split));
        Vector3 centre(split.cullingSphere.x, split.cullingSphere.y, split.cullingSphere.z);
        float radius = split.cullingSphere.w;
        Matrix4x4 toClip = projection * view;
        auto inClip = [&](const Vector3& p) {
            Vector3 q = toClip.MultiplyPoint(p);
            return std::abs(q.x) <= 1.0001f && std::abs(q.y) <= 1.0001f && std::abs(q.z) <= 1.0001f;
        };
        // The sphere and the clip volume hold the slice.
        Matrix4x4 cameraToWorld = camera->cameraToWorldMatrix();
        for (float d : {ends[c], ends[c + 1]})
            for (const Vector3& corner : camera->CalculateFrustumCorners(Rect(0, 0, 1, 1), d)) {
                Vector3 world = cameraToWorld.MultiplyPoint3x4(corner);
                EXPECT_LE(Vector3::Distance(world, centre), radius + 1e-3f) << "cascade " << c << " distance " << d;
                EXPECT_TRUE(inClip(world)) << "cascade " << c;
            }
        // Every caster whose shadow can reach the sphere lies inside the cascade's depth range.
        for (Renderer* r : results.shadowCasters) {
            Bounds b = r->bounds();
            Vector3 q = view.MultiplyPoint3x4(b.center);
            Vector3 lightCentre = view.MultiplyPoint3x4(centre);
            if (std::abs(q.x - lightCentre.x) > radius || std::abs(q.y - lightCentre.y) > radius) continue;
            for (int k = 0; k < 8; ++k) {
                Vector3 corner = b.center + Vector3(k & 1 ? b.extents.x : -b.extents.x, k & 2 ? b.extents.y : -b.extents.y,
                                                    k & 4 ? b.extents.z : -b.extents.z);
                EXPECT_LE(std::abs(toClip.MultiplyPoint(corner).z), 1.0001f) << r->name() << " cascade " << c;
            }
        }
    }
    EXPECT_TRUE(std::find(results.shadowCasters.begin(), results.shadowCasters.end(), tower) != results.shadowCasters.end());
}
