/*
 * Drives SceneLODCullingGPU through its dispatch, read-back and apply cycle and compares its
 * answers with sizes worked out on the CPU. Frame stands for one camera begin plus the submit that
 * runs the recorded work; levels reach visibleData once WaitAllRequests delivers the read-back,
 * and the next Frame applies them to the renderers and dispatches again. While an answer is
 * outstanding no further dispatch is made, so tests drain requests between frames. Outside play
 * there is no request, and the next begin reads the levels itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/render/AsyncReadback.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/lod/LodCullingKernels.h"
#include "render/modules/lod/LodLoadHook.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/modules/lod/SRPSceneLOD.h"
#include "render/modules/lod/SceneLODCullingCPU.h"
#include "render/modules/lod/SceneLODCullingGPU.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/settings/LodSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::LOD;
using Zemble::Ref;
using Zemble::Vector3;

namespace {

// Has to match the logged message, because the tests count log entries by this text.
constexpr const char* kReadbackError = "[SceneLODCullingGPU] CullingRequestAsyncReadback Error";

// Renderers of unit boxes, seen by a main camera at the origin looking down +z; one mesh record
// with four levels below full detail (screen sizes 0.5, 0.25, 0.1, 0.05; culled below 0.01).
class GpuCullingTest : public ::testing::Test {
protected:
    // The kernels are registered before the shader that names them is created. The render size is
    // assigned after SetCurrentCamera, so 1000 by 500 holds whatever that call left there. Play
    // mode is switched on because read-backs are requested only while playing.
    GpuCullingTest() {
        PipelineReset::All();
        Zemble::Application::SetIsPlaying(true);
        LodCullingKernels::Register();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        setting = Zemble::Object::Create<LodSetting>();
        setting->gpuCullingSetting.cullingShader = Zemble::Object::Create<Zemble::ComputeShader>(
            std::string(LodCullingKernels::kShader), std::vector<std::string>{LodCullingKernels::kKernel});
        context = std::make_unique<PipelineContext>(asset.get());
        context->lodSetting = setting.get();
        context->renderContext = &renderContext;
        context->isMainCamera = true;
        camera = Zemble::GameObject::Create("Main Camera")->AddComponent<Zemble::Camera>();
        context->camera = camera.get();
        Cameras::SetCurrentCamera(*context);
        Cameras::renderWidth = 1000;
        Cameras::renderHeight = 500;
        full = Zemble::Object::Create<Zemble::Mesh>();
        full->SetBounds(Zemble::Bounds(Vector3(0, 0, 0), Vector3(1, 1, 1)));
        data = Zemble::Object::Create<SceneLODsData>();
        SceneMeshInfo info;
        info.key = 1;
        info.lodCount = 4;
        info.cullScreenSize = 0.01f;
        // Five entries for a lodCount of 4: the first is full detail, and the index of an entry is
        // its level.
        for (float s : {1.0f, 0.5f, 0.25f, 0.1f, 0.05f}) {
            SceneLODInfo level;
            level.screenSize = s;
            info.lods.push_back(level);
        }
        data->meshInfos = {info};
    }
    ~GpuCullingTest() override {
        // Tests may end with a read-back in flight. Draining it here lets it finish while the
        // context and settings exist, and keeps it out of the next test's pendingCount.
        Zemble::AsyncReadback::WaitAllRequests();
        context.reset();
        PipelineReset::All();
    }

    // Child i gets the path {i}, and the three lists grow in step, so objectData, visibleData and
    // renderers can be indexed by position in this list.
    Ref<Zemble::GameObject> MakeScene(const std::vector<Vector3>& positions) {
        Ref<Zemble::GameObject> root = Zemble::GameObject::Create("Root");
        for (size_t i = 0; i < positions.size(); ++i) {
            auto* child = Zemble::GameObject::Create("R" + std::to_string(i));
            child->transform()->SetParent(root->transform(), false);
            child->transform()->SetPosition(positions[i]);
            child->AddComponent<Zemble::MeshFilter>()->sharedMesh = full;
            child->AddComponent<Zemble::MeshRenderer>();
            data->transformPaths.push_back({{int32_t(i)}});
            data->indexMap.push_back(0);
            data->lightMapInfos.emplace_back();
        }
        return root;
    }
    // One camera begin and the end of its rendering.
    void Frame(SceneLODCullingGPU& culling) {
        // Each call acts as a new camera begin, so nothing may count as already calculated from
        // the previous one.
        context->calculatedFlags = {};
        culling.Cull(*context);
        renderContext.Submit();
    }
    // The box's larger screen extent as a share of the screen, worked out here on its own.
    float Share(const Vector3& c, const Vector3& e) const {
        const Zemble::Matrix4x4 vp = CameraUtility::GetCPUViewProjectionMatrix(*camera);
        float lo[2] = {1, 1}, hi[2] = {-1, -1};
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f}) {
                    const Zemble::Vector4 p = vp * Zemble::Vector4(c.x + e.x * x, c.y + e.y * y, c.z + e.z * z, 1);
                    lo[0] = std::min(lo[0], p.x / p.w), hi[0] = std::max(hi[0], p.x / p.w);
                    lo[1] = std::min(lo[1], p.y / p.w), hi[1] = std::max(hi[1], p.y / p.w);
                }
        auto uv = [](float v) { return std::clamp(v * 0.5f + 0.5f, 0.0f, 1.0f); };
        return std::max(uv(hi[0]) - uv(lo[0]), uv(hi[1]) - uv(lo[1]));
    }

    Zemble::RenderContext renderContext;
    Ref<VeskRenderPipelineAsset> asset;
    Ref<LodSetting> setting;
    std::unique_ptr<PipelineContext> context;
    Ref<Zemble::Camera> camera;
    Ref<Zemble::Mesh> full;
    Ref<SceneLODsData> data;
    testsupport::LogCapture log;
};

TEST_F(GpuCullingTest, KernelLevelsFollowTheLevelRuleInPixelsWithThreeThresholds) {
    // Distances chosen away from the thresholds; the last two are culled (behind, too small).
    const std::vector<Vector3> at = {{0, 0, 1.5f}, {0, 0, 3}, {0, 0, 6}, {0, 0, 12}, {0, 0, 30}, {0, 0, -10}, {0, 0, 400}};
    Ref<Zemble::GameObject> root = MakeScene(at);
    SceneLodMeshPool pool;
    SceneLODCullingGPU culling(root.get(), data.get(), &pool);
    Frame(culling);
    // The dispatch has been submitted but its answer is not in yet; visibleData must not be
    // compared before the wait below.
    ASSERT_EQ(culling.state, SceneLODCullingGPU::CullingState::InCullingAndWaitReadback);
    ASSERT_EQ(culling.objectData.size(), at.size());
    // Shares times the width of 1000: 0.5, 0.25 and 0.1 become 500, 250 and 100. The fourth, 0.05,
    // has no place in the three components, and cullSize stays a share.
    EXPECT_EQ(culling.objectData[0].lodThresholds, Vector3(500, 250, 100)) << "the first three of four levels, in pixels";
    EXPECT_FLOAT_EQ(culling.objectData[0].cullSize, 0.01f);
    Zemble::AsyncReadback::WaitAllRequests();
    EXPECT_EQ(culling.state, SceneLODCullingGPU::CullingState::WaitCulling);
    const SceneMeshInfo& info = data->meshInfos[0];
    // Leaves out the two culled boxes, whose level is negative. The cap of 3 stands for the
    // dropped fourth threshold: at z 30 with a 60 degree view the box's near face covers about 1 /
    // (2 * 29.5 * 0.577) = 0.029 of the height, which is level 4 by the full rule but 3 from the
    // kernel.
    for (size_t i = 0; i + 2 < at.size(); ++i) {
        const float share = Share(culling.boundsList[i].center, culling.boundsList[i].extents);
        EXPECT_EQ(culling.visibleData[i].level, std::min(info.GetLodLevel(share), 3)) << i << " share " << share;
    }
    EXPECT_LT(culling.visibleData[5].level, 0) << "behind the camera";
    EXPECT_LT(culling.visibleData[6].level, 0) << "below its cull size";
    std::vector<int32_t> levels;
    for (const auto& v : culling.visibleData) levels.push_back(v.level);
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[4], 3) << "below every threshold used";
    Frame(culling);  // applies the levels, then dispatches again
    EXPECT_TRUE(culling.renderers[0].isVisible);
    EXPECT_FALSE(culling.renderers[5].isVisible);
}

TEST_F(GpuCullingTest, ApplyingStopsAfterBothVisibilityBudgets) {
    std::vector<Vector3> at;
    for (int i = 0; i < 900; ++i) at.emplace_back(float(i % 30), float(i / 30), 50.0f);
    Ref<Zemble::GameObject> root = MakeScene(at);
    SceneLodMeshPool pool;
    SceneLODCullingGPU culling(root.get(), data.get(), &pool);
    Frame(culling);
    Zemble::AsyncReadback::WaitAllRequests();
    // The answer must be drained before this point, or it would overwrite the levels written by
    // hand below.
    setting->analyze.off = true;  // no more dispatches: the test sets the answers
    setting->gpuCullingSetting.updateObjVisibilityPerFrame = 800;
    setting->gpuCullingSetting.updateObjMeshLodPerFrame = 50;
    for (auto& r : culling.renderers) ASSERT_TRUE(r.isVisible);
    for (auto& v : culling.visibleData) v.level = -1;
    // The limit is checked after a change has been made, so the pass ends on the first change
    // beyond 800: renderers 0 to 800 are hidden and the cursor points at 801. Passing the smaller
    // budget of 50 is not enough to stop it.
    Frame(culling);
    EXPECT_EQ(culling.applyCursor, 801) << "stopped after the 801st change";
    EXPECT_FALSE(culling.renderers[800].isVisible);
    EXPECT_TRUE(culling.renderers[801].isVisible);
    // Continues at 801, makes the remaining 99 changes and wraps to 0, so the next pass begins
    // with the first renderer.
    Frame(culling);
    EXPECT_EQ(culling.applyCursor, 0) << "the rest, then back to the start";
    EXPECT_FALSE(culling.renderers[899].isVisible);
    // Level changes alone never stop a pass.
    for (auto& v : culling.visibleData) v.level = 0;
    Frame(culling);  // 900 visibility changes again: stops at 801
    Frame(culling);
    // All 900 renderers are visible again by now, so moving from level 0 to 2 changes no
    // visibility. That is more than either budget, yet the pass still reaches the end.
    for (auto& v : culling.visibleData) v.level = 2;
    Frame(culling);
    EXPECT_EQ(culling.applyCursor, 0) << "ran to the end";
    // Zero switches the limit off instead of allowing no changes, so 900 renderers are hidden in a
    // single pass.
    setting->gpuCullingSetting.updateObjMeshLodPerFrame = 0;
    for (auto& v : culling.visibleData) v.level = -1;
    Frame(culling);
    EXPECT_EQ(culling.applyCursor, 0) << "a budget of 0 never stops it";
    EXPECT_FALSE(culling.renderers[899].isVisible);
}

TEST_F(GpuCullingTest, AReadbackErrorIsLoggedOnceAndTheNextBeginDispatchesAgain) {
    // The second box is behind the camera, so its correct level is negative while visibleData
    // starts at 0. That difference shows whether an answer was taken.
    Ref<Zemble::GameObject> root = MakeScene({{0, 0, 5}, {0, 0, -10}});
    SceneLodMeshPool pool;
    SceneLODCullingGPU culling(root.get(), data.get(), &pool);
    // Applies to the next request only, so it must come before the Frame that makes it; the later
    // request succeeds.
    Zemble::AsyncReadback::FailNextRequests(1);
    Frame(culling);
    Frame(culling);  // still waiting: no second dispatch
    EXPECT_EQ(Zemble::AsyncReadback::pendingCount(), 1);
    Zemble::AsyncReadback::WaitAllRequests();
    EXPECT_EQ(log.Count(kReadbackError), 1);
    // A failed read-back must still return to WaitCulling, otherwise no later begin would dispatch
    // and culling would stay stuck.
    EXPECT_EQ(culling.state, SceneLODCullingGPU::CullingState::WaitCulling);
    EXPECT_EQ(culling.visibleData[1].level, 0) << "nothing taken from the failed one";
    Frame(culling);
    EXPECT_EQ(Zemble::AsyncReadback::pendingCount(), 1);
    Zemble::AsyncReadback::WaitAllRequests();
    EXPECT_EQ(log.Count(kReadbackError), 1);
    EXPECT_LT(culling.visibleData[1].level, 0) << "the second answer arrived";
}

TEST_F(GpuCullingTest, OutsidePlayTheLevelsAreReadAtTheNextBegin) {
    Ref<Zemble::GameObject> root = MakeScene({{0, 0, 1.5f}, {0, 0, -10}});
    SceneLodMeshPool pool;
    SceneLODCullingGPU culling(root.get(), data.get(), &pool);
    Zemble::Application::SetIsPlaying(false);
    Frame(culling);
    EXPECT_EQ(Zemble::AsyncReadback::pendingCount(), 0) << "no read-back requested";
    EXPECT_EQ(culling.state, SceneLODCullingGPU::CullingState::InCullingAndWaitReadback);
    // Reads the levels of the previous dispatch first and then dispatches again, which is why the
    // state is the same before and after this call.
    Frame(culling);
    EXPECT_EQ(culling.visibleData[0].level, 0);
    EXPECT_LT(culling.visibleData[1].level, 0);
    EXPECT_EQ(culling.state, SceneLODCullingGPU::CullingState::InCullingAndWaitReadback) << "and dispatched again";
    Zemble::Application::SetIsPlaying(true);
}

TEST_F(GpuCullingTest, NothingAfterDispose) {
    Ref<Zemble::GameObject> root = MakeScene({{0, 0, -10}});
    SceneLodMeshPool pool;
    SceneLODCullingGPU culling(root.get(), data.get(), &pool);
    Frame(culling);
    // Called with the request still pending. The late answer must neither move the state out of
    // StopCulling nor touch renderers, which are already cleared.
    culling.Dispose();
    Zemble::AsyncReadback::WaitAllRequests();  // arrives after the end: ignored
    EXPECT_EQ(culling.state, SceneLODCullingGPU::CullingState::StopCulling);
    EXPECT_TRUE(culling.renderers.empty());
    Frame(culling);
    EXPECT_EQ(Zemble::AsyncReadback::pendingCount(), 0);
    // The box is behind the camera, so applying the late answer would have hidden it by zeroing
    // this mask.
    EXPECT_TRUE(root->transform()->GetChild(0)->GetComponent<Zemble::MeshRenderer>()->renderingLayerMask != 0u);
}

TEST_F(GpuCullingTest, ThresholdsFollowTheRenderSizeOfTheDescribedCamera) {
    Ref<Zemble::GameObject> root = MakeScene({{0, 0, 5}});
    SceneLodMeshPool pool;
    SceneLODCullingGPU culling(root.get(), data.get(), &pool);
    Frame(culling);
    EXPECT_EQ(culling.objectData[0].lodThresholds.x, 500.0f);
    // Needed before the next Frame: a begin that is still waiting for its answer would not
    // dispatch with the new size.
    Zemble::AsyncReadback::WaitAllRequests();
    Cameras::renderWidth = 2000;
    Frame(culling);
    EXPECT_EQ(culling.objectData[0].lodThresholds, Vector3(1000, 500, 200)) << "rebuilt for the new size";
    Zemble::AsyncReadback::WaitAllRequests();
    // A scene camera while playing describes the main camera.
    Cameras::mainCamera = camera;
    Cameras::mainCameraWidth = 600;
    Cameras::mainCameraHeight = 300;
    context->isMainCamera = false;
    context->isSceneCamera = true;
    Frame(culling);
    // 0.5 * 600 = 300. Had the current render width still been used, it would be 0.5 * 2000 =
    // 1000.
    EXPECT_EQ(culling.objectData[0].lodThresholds.x, 300.0f);
}

TEST_F(GpuCullingTest, TheLoadHookMakesGpuOrCpuCulling) {
    Ref<Zemble::GameObject> root = MakeScene({{0, 0, 5}});
    SceneLodMeshPool pool;
    // Running the hook installs the factory, whose first argument selects GPU culling when true
    // and CPU culling when false.
    LodLoadHook::Run(PipelineModules::Get());
    ASSERT_TRUE(SRPSceneLOD::cullingFactory);
    auto gpu = SRPSceneLOD::cullingFactory(true, root.get(), data.get(), &pool);
    auto cpu = SRPSceneLOD::cullingFactory(false, root.get(), data.get(), &pool);
    EXPECT_TRUE(dynamic_cast<SceneLODCullingGPU*>(gpu.get()));
    EXPECT_TRUE(dynamic_cast<SceneLODCullingCPU*>(cpu.get()));
    gpu->Dispose();
    cpu->Dispose();
    // The factory is static, so it is cleared to keep later tests from finding one they did not
    // install.
    SRPSceneLOD::cullingFactory = nullptr;
}

} // namespace
