/*
 * Checks frame-related services and components, mostly by stepping the test's own frame loop with
 * chosen time steps and reading back what was recorded. The profiler samples, buffer scale and
 * frame timings live in static state, so the fixture clears them before each test and the expected
 * counts start from nothing. The trail and animator tests instead build scene objects and let the
 * steps update them. For the animators a small render pipeline supplies the culling from which
 * visibility comes, and it is installed before the first step.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/FrameTimings.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ProfilerSampler.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderPipelineAsset.h"
#include "platform/engine/render/ScalableBuffers.h"
#include "platform/engine/render/TrailRenderer.h"
#include "tests/platform/engine/render/RenderTestFixture.h"

using namespace Zemble;

namespace {

class FrameServices : public RenderTest {
protected:
    // The base set-up runs first, then the static records are emptied; otherwise counts such as
    // createdCount and resizeCount would include what earlier tests in the same process left.
    void SetUp() override {
        RenderTest::SetUp();
        ProfilerSampler::Reset();
        ScalableBuffers::Reset();
        FrameTimings::Reset();
    }
};

} // namespace

TEST_F(FrameServices, ProfilerSamplesAreRecordedPerFrameWithTheirNesting) {
    frames.Step();
    ProfilerSampler outer("Frame"), inner("Draw");
    EXPECT_EQ(ProfilerSampler::createdCount(), 2);
    outer.Begin();
    inner.Begin();
    EXPECT_TRUE(inner.isActive());
    inner.End();
    outer.End();
    inner.End();  // not begun again: nothing
    for (int i = 0; i < 3; ++i) {
        inner.Begin();
        inner.End();
    }
    const auto& samples = ProfilerSampler::currentFrame();
    // The outer Frame, the Draw nested in it and three Draws from the loop make five, in the order
    // they began; the surplus End adds no entry.
    ASSERT_EQ(samples.size(), 5u);
    EXPECT_EQ(samples[0].name, "Frame");
    EXPECT_EQ(samples[0].depth, 0);
    EXPECT_EQ(samples[1].name, "Draw");
    EXPECT_EQ(samples[1].depth, 1);
    EXPECT_EQ(samples[4].depth, 0);
    for (const auto& s : samples) {
        EXPECT_FALSE(s.open);
        EXPECT_GE(s.milliseconds, 0.0);
        EXPECT_EQ(s.frame, samples[0].frame);
    }
    EXPECT_EQ(ProfilerSampler::createdCount(), 2);  // reused, not remade

    // A sample still open at the frame's end stays with the frame it began in.
    outer.Begin();
    frames.Step();
    // Five closed samples plus the reopened Frame make six, and they have moved from currentFrame
    // to lastFrame, leaving the current list empty.
    EXPECT_EQ(ProfilerSampler::lastFrame().size(), 6u);
    EXPECT_TRUE(ProfilerSampler::lastFrame().back().open);
    EXPECT_TRUE(ProfilerSampler::currentFrame().empty());
    outer.End();
    EXPECT_FALSE(outer.isActive());
}

TEST_F(FrameServices, FrameTimingsHoldTheCpuFrameTimeAndTheDevicesExecutionTime) {
    FrameTimings::Capture();
    std::array<FrameTiming, 3> timings{};
    EXPECT_EQ(FrameTimings::GetLatest(timings), 0u);  // nothing finished yet

    frames.Step(1, 0.025);
    frames.Step(1, 0.040);
    auto* target = Object::Create<RenderTexture>(16, 16, 0);
    CommandBuffer clear("Clear");
    clear.SetRenderTarget(RenderTargetIdentifier(target));
    clear.ClearRenderTarget(true, true, Color::black);
    // A single 16 x 16 clear might be too short for a clock to show; the check below needs a
    // device time strictly above zero.
    for (int i = 0; i < 50; ++i) Graphics::ExecuteCommandBuffer(clear);
    frames.Step(1, 0.020);  // the clears ran between frames: they count to the frame that follows
    FrameTimings::Capture();
    uint32_t n = FrameTimings::GetLatest(timings);
    ASSERT_EQ(n, 3u);
    EXPECT_NEAR(timings[0].cpuFrameTime, 20.0, 1e-3);  // newest first
    EXPECT_NEAR(timings[1].cpuFrameTime, 40.0, 1e-3);
    EXPECT_NEAR(timings[2].cpuFrameTime, 25.0, 1e-3);
    EXPECT_GT(timings[0].frameIndex, timings[1].frameIndex);
    EXPECT_GT(timings[0].gpuFrameTime, 0.0);
    EXPECT_EQ(timings[1].gpuFrameTime, 0.0);
    EXPECT_EQ(timings[2].gpuFrameTime, 0.0);

    // Fewer slots than records: the newest that fit.
    std::array<FrameTiming, 1> one{};
    EXPECT_EQ(FrameTimings::GetLatest(one), 1u);
    EXPECT_EQ(one[0].frameIndex, timings[0].frameIndex);
    // A snapshot stays as taken until the next capture.
    frames.Step();
    EXPECT_EQ(FrameTimings::GetLatest(one), 1u);
    EXPECT_EQ(one[0].frameIndex, timings[0].frameIndex);
}

TEST_F(FrameServices, ScalableBuffersClampAndCountResizes) {
    struct Case {
        float w, h, expectW, expectH;
    };
    // Factors above 1 are cut to 1, and 0 or less is raised to kMinimum. The last case returns
    // both factors to 1, which the not-a-number check after the loop relies on.
    const Case cases[] = {{0.8f, 0.6f, 0.8f, 0.6f}, {2.0f, 1.0f, 1.0f, 1.0f}, {0.0f, -1.0f, ScalableBuffers::kMinimum, ScalableBuffers::kMinimum},
                          {1.0f, 1.0f, 1.0f, 1.0f}};
    int calls = 0;
    for (const Case& c : cases) {
        ScalableBuffers::Resize(c.w, c.h);
        ++calls;
        EXPECT_EQ(ScalableBuffers::widthScaleFactor(), c.expectW) << c.w;
        EXPECT_EQ(ScalableBuffers::heightScaleFactor(), c.expectH) << c.h;
        EXPECT_EQ(ScalableBuffers::resizeCount(), calls);
    }
    // One factor that is not finite rejects the whole call: the valid height 0.5 is not applied,
    // so it still reads 1, and the count does not move.
    ScalableBuffers::Resize(std::nanf(""), 0.5f);
    EXPECT_EQ(ScalableBuffers::resizeCount(), calls);
    EXPECT_EQ(ScalableBuffers::heightScaleFactor(), 1.0f);
    EXPECT_TRUE(log.Contains("finite"));
}

TEST_F(FrameServices, TrailKeepsRecentPositionsUntilCleared) {
    auto* go = GameObject::Create("blade");
    auto* trail = go->AddComponent<TrailRenderer>();
    // Long enough for the first part: when the fourth point is added at 0.5 s, the first, from 0.1
    // s, is 0.4 s old and still kept.
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    frames.Step(1, 0.1);
    ASSERT_EQ(trail->positionCount(), 1);
    go->transform()->SetPosition(Vector3(0.2f, 0, 0));  // nearer than the minimum distance
    frames.Step(1, 0.1);
    EXPECT_EQ(trail->positionCount(), 1);
    for (int i = 1; i <= 3; ++i) {
        go->transform()->SetPosition(Vector3(float(i), 0, 0));
        frames.Step(1, 0.1);
    }
    EXPECT_EQ(trail->GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(trail->bounds().min().x, 0.0f);
    EXPECT_EQ(trail->bounds().max().x, 3.0f);
    // Older than `time`: the first points fall off (points at 0.1, 0.3, 0.4 and 0.5 s; now 0.8 s).
    trail->emitting = false;
    // At 0.8 s the four points are 0.7, 0.5, 0.4 and 0.3 s old, so a limit of 0.35 s leaves just
    // the last.
    trail->time = 0.35f;
    frames.Step(3, 0.1);
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), Vector3(3, 0, 0));
    EXPECT_EQ(trail->GetPosition(5), Vector3::zero);
    trail->emitting = true;
    // At 0.9 s the point from 0.5 s is past the limit too, so only a point laid down now can give
    // Clear something to remove.
    frames.Step(1, 0.1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

namespace {

// Culls for each camera and submits, with no draw in between: visibility comes from the culling,
// so that is as much as the animator test needs.
class ForwardOnly : public RenderPipeline {
public:
    void Render(RenderContext& context, const std::vector<Camera*>& cameras) override {
        for (Camera* camera : cameras) {
            CullingParameters parameters;
            if (camera->TryGetCullingParameters(parameters)) context.Cull(parameters);
            context.Submit();
        }
    }
};
class ForwardOnlyAsset : public RenderPipelineAsset {
public:
    std::unique_ptr<RenderPipeline> CreatePipeline() override { return std::make_unique<ForwardOnly>(); }
};

const char* kClock = R"({"layers": [{"name": "Base Layer", "defaultState": "Loop", "states": [{"name": "Loop"}]}]})";

} // namespace

// An animator that culls completely stops while no renderer of its object tree is seen.
TEST_F(FrameServices, AnimatorCulledCompletelyFollowsItsRenderersVisibility) {
    // The settings are given the address of this local asset, so they are reset at the end of the
    // test, before it goes out of scope.
    ForwardOnlyAsset asset;
    GraphicsSettings::SetRenderPipelineAsset(&asset);
    auto* camera = GameObject::Create("cam")->AddComponent<Camera>();
    camera->farClipPlane = 100.0f;
    std::string error;
    AnimatorController* controller = AnimatorController::FromJson(kClock, error);
    ASSERT_NE(controller, nullptr) << error;
    auto* mesh = Object::Create<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
    mesh->SetTriangles({0, 1, 2});
    mesh->RecalculateBounds();

    // The renderer sits on a child of the animator's object, so visibility has to be gathered from
    // the tree below and not from the object itself.
    auto makeActor = [&](const char* name, AnimatorCullingMode mode, bool withRenderer) {
        auto* root = GameObject::Create(name);
        root->transform()->SetPosition(Vector3(0, 0, -20));  // behind the camera
        auto* animator = root->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        animator->SetCullingMode(mode);
        if (withRenderer) {
            auto* body = GameObject::Create("body");
            body->transform()->SetParent(root->transform(), false);
            body->AddComponent<MeshFilter>()->sharedMesh = mesh;
            body->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(Object::Create<Shader>()));
        }
        return animator;
    };
    Animator* culled = makeActor("culled", AnimatorCullingMode::CullCompletely, true);
    Animator* always = makeActor("always", AnimatorCullingMode::AlwaysAnimate, true);
    Animator* bare = makeActor("no renderer", AnimatorCullingMode::CullCompletely, false);
    auto time = [](Animator* a) { return a->GetCurrentAnimatorStateInfo(0).normalizedTime; };

    frames.Step(1, 0.1);  // first frame: not seen yet by the end of it
    frames.Step(5, 0.1);
    EXPECT_FALSE(culled->visibleForCulling());
    float stopped = time(culled);
    frames.Step(2, 0.1);
    EXPECT_EQ(time(culled), stopped);
    // One step, then five, then two, of 0.1 s each: 0.8 s played, and the state's normalized time
    // advances by 1 per second.
    EXPECT_NEAR(time(always), 0.8f, 1e-4f);
    EXPECT_NEAR(time(bare), 0.8f, 1e-4f);  // nothing tells whether it is in view: it plays

    culled->transform()->SetPosition(Vector3(0, 0, 20));  // in view again
    frames.Step(1, 0.1);
    EXPECT_TRUE(culled->visibleForCulling());
    // The step before let culling see the actor again; these two play 0.2 s, which clears the
    // margin of 0.15.
    frames.Step(2, 0.1);
    EXPECT_GT(time(culled), stopped + 0.15f);
    GraphicsSettings::Reset();
}
