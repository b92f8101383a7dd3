/*
 * Checks visibility, level choice and disposal in SceneLODCullingCPU, and the arithmetic of
 * ScreenSizeJob, on small scenes built in code. The fixture supplies the context, camera and one
 * mesh record; MakeScene adds renderers with matching entries in data, and each culler is built
 * from both. A Cull finishes the job scheduled by the one before, flips the size buffers, applies
 * sizes to renderers and schedules the next job, so a camera change shows one Cull later. Jobs run
 * inline to keep this repeatable, except where disposal is tested against the workers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/modules/IAssetLoader.h"
#include "render/modules/lod/SceneLODCullingCPU.h"
#include "render/modules/lod/ScreenSizeJob.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/settings/LodSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::LOD;
using Zemble::Ref;
using Zemble::Vector3;

namespace {

// n renderers of unit boxes along +z at z = 10 (i + 1), seen by a camera at the origin looking +z.
class CpuCullingTest : public ::testing::Test {
protected:
    CpuCullingTest() {
        PipelineReset::All();
        Zemble::Jobs::SetInlineMode(true);
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        setting = Zemble::Object::Create<LodSetting>();
        context = std::make_unique<PipelineContext>(asset.get());
        context->lodSetting = setting.get();
        context->isMainCamera = true;
        auto* camGo = Zemble::GameObject::Create("Main Camera");
        camera = camGo->AddComponent<Zemble::Camera>();
        context->camera = camera.get();
        // A minimum of 0 keeps nearness from making a box visible by itself, and 10000 lies beyond
        // every box placed here, so by default the frustum decides. Tests that need distance
        // culling override these again.
        QualitySettingOverride::SetSceneLODOverrideMinDistance(0.0f);
        QualitySettingOverride::SetSceneLODOverrideMaxDistance(10000.0f);
        full = Zemble::Object::Create<Zemble::Mesh>();
        full->SetName("full");
        data = Zemble::Object::Create<SceneLODsData>();
        SceneMeshInfo info;
        info.key = 1;
        info.lodCount = 0;  // full detail only: visibility alone
        data->meshInfos = {info};
    }
    ~CpuCullingTest() override {
        // The context holds raw pointers to the asset, setting and camera, so it goes first. The
        // overrides and the inline mode are global and would carry over into the next test if left
        // set.
        context.reset();
        QualitySettingOverride::ResetOverrides();
        Zemble::Jobs::SetInlineMode(false);
        PipelineReset::All();
    }

    // Child i gets the one-step path {i}, and transformPaths, indexMap and lightMapInfos grow
    // together so that entry i of each describes the same renderer. Every indexMap entry is 0, the
    // single mesh record. The lists are appended to and not cleared, so a second call in one test
    // would add its paths to those of the first root.
    Ref<Zemble::GameObject> MakeScene(int n, float spacing = 10.0f) {
        Ref<Zemble::GameObject> root = Zemble::GameObject::Create("Root");
        for (int i = 0; i < n; ++i) {
            auto* child = Zemble::GameObject::Create("R" + std::to_string(i));
            child->transform()->SetParent(root->transform(), false);
            child->transform()->SetPosition(Vector3(0, 0, spacing * float(i + 1)));
            child->AddComponent<Zemble::MeshFilter>()->sharedMesh = full;
            auto* r = child->AddComponent<Zemble::MeshRenderer>();
            r->SetLocalBounds(Zemble::Bounds(Vector3(0, 0, 0), Vector3(1, 1, 1)));
            data->transformPaths.push_back({{i}});
            data->indexMap.push_back(0);
            data->lightMapInfos.emplace_back();
        }
        return root;
    }

    Ref<VeskRenderPipelineAsset> asset;
    Ref<LodSetting> setting;
    std::unique_ptr<PipelineContext> context;
    Ref<Zemble::Camera> camera;
    Ref<Zemble::Mesh> full;
    Ref<SceneLODsData> data;
};

TEST_F(CpuCullingTest, SizesStartAtOneAndFollowDistances) {
    Ref<Zemble::GameObject> root = MakeScene(3);
    // Declared before the culler because locals are destroyed in reverse order: the culler holds a
    // raw pointer to the pool and must go first.
    SceneLodMeshPool pool;
    SceneLODCullingCPU culling(root.get(), data.get(), &pool);
    ASSERT_FALSE(culling.isReleased);
    // Starting at 1 means a Cull that has no job result yet treats everything as visible, instead
    // of hiding the whole scene for a frame.
    EXPECT_EQ(culling.screenSizes[0].ToVector(), (std::vector<float>{1, 1, 1})) << "before the first job";

    // With boxes at z 10, 20 and 30, the limits 15 and 30 give one box per rule: 10 is inside the
    // near limit and skips the frustum test, 20 lies between the limits and depends on the
    // frustum, and 30 is culled because the far limit itself counts as too far.
    QualitySettingOverride::SetSceneLODOverrideMinDistance(15.0f);
    QualitySettingOverride::SetSceneLODOverrideMaxDistance(30.0f);
    camera->transform()->SetEulerAngles(Vector3(0, 180, 0));  // looking away
    culling.Cull(*context);  // schedules; inline mode runs it at once
    culling.Cull(*context);  // completes and flips
    // The flip makes the buffer written by the finished job the front one, so the index must be
    // read after the second Cull.
    const std::vector<float> sizes = culling.screenSizes[size_t(culling.frontBuffer)].ToVector();
    EXPECT_EQ(sizes[0], 1.0f) << "within the near distance: visible behind the camera";
    EXPECT_EQ(sizes[1], -1.0f) << "behind the camera";
    EXPECT_EQ(sizes[2], -1.0f) << "exactly at the far distance";
    EXPECT_TRUE(culling.renderers[0].isVisible);
    EXPECT_FALSE(culling.renderers[1].isVisible);
    // A renderer is hidden by clearing its layer mask, so the mask has to agree with the isVisible
    // flag.
    EXPECT_EQ(culling.renderers[1].meshRenderer->renderingLayerMask, 0u);
}

TEST_F(CpuCullingTest, VisibleRenderersAreAppliedRoundRobinWithinTheBudget) {
    Ref<Zemble::GameObject> root = MakeScene(120, 1.0f);
    setting->cpuCullingSetting.updateSceneObjPerFrame = 50;
    SceneLodMeshPool pool;
    SceneLODCullingCPU culling(root.get(), data.get(), &pool);
    // Everything hidden by someone else first: the application must show each again.
    for (auto& r : culling.renderers) r.isVisible = false;
    // No job has finished yet, so the initial sizes of 1 are applied. A budget of 50 covers
    // renderers 0 to 49 here, 50 to 99 in the next Cull and the last 20 in the third, which is why
    // 120 needs three.
    culling.Cull(*context);
    int shown = 0;
    for (auto& r : culling.renderers) shown += r.isVisible ? 1 : 0;
    EXPECT_EQ(shown, 50);
    culling.Cull(*context);
    culling.Cull(*context);
    shown = 0;
    for (auto& r : culling.renderers) shown += r.isVisible ? 1 : 0;
    EXPECT_EQ(shown, 120) << "three frames reach every renderer";
}

TEST_F(CpuCullingTest, InvalidRenderersAreSkippedAndDisposeIsOnce) {
    Ref<Zemble::GameObject> root = MakeScene(2);
    SceneLodMeshPool pool;
    auto culling = std::make_unique<SceneLODCullingCPU>(root.get(), data.get(), &pool);
    // Destroyed after the culler has collected its renderers, so entry 0 now refers to a dead
    // object while the entry count stays the same.
    Zemble::Object::DestroyImmediate(root->transform()->GetChild(0)->gameObject());
    culling->Cull(*context);
    culling->Cull(*context);  // must not touch the destroyed renderer
    Zemble::Jobs::SetInlineMode(false);
    // Disposal has to complete this job before freeing the native arrays, since a worker may still
    // be reading bounds or writing sizes.
    culling->Cull(*context);  // a job on the workers now
    culling->Dispose();       // waits for it
    EXPECT_TRUE(culling->isReleased);
    EXPECT_FALSE(culling->bounds.IsCreated());
    culling->Dispose();
    culling->Cull(*context);  // released: nothing
    culling.reset();
}

TEST_F(CpuCullingTest, DataThatNoLongerMatchesDisposesItself) {
    Ref<Zemble::GameObject> root = MakeScene(1);
    // Path {5} names a sixth child under a root that has one, and it has no partner in indexMap or
    // lightMapInfos. The constructor must then release itself and leave the scene's meshes as they
    // were.
    data->transformPaths.push_back({{5}});
    SceneLodMeshPool pool;
    SceneLODCullingCPU culling(root.get(), data.get(), &pool);
    EXPECT_TRUE(culling.isReleased);
    EXPECT_TRUE(culling.renderers.empty());
    culling.Cull(*context);
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->GetComponent<Zemble::MeshFilter>()->sharedMesh.get(), full.get());
}

// The job against a plain loop of the same formulas, both modes.
TEST_F(CpuCullingTest, ScreenSizeJobMatchesAPlainReference) {
    camera->transform()->SetPosition(Vector3(1, 2, -3));
    camera->transform()->SetEulerAngles(Vector3(10, 20, 0));
    const int n = 64;
    std::vector<SceneLodCulling::CullingBounds> boxes;
    // The centres spread over x -10 to 11, y -2 to 2 and z 0 to 94.5, so some boxes fall inside
    // the view and others beyond the far limit of 60; box 63 at z 94.5 is one of those.
    for (int i = 0; i < n; ++i)
        boxes.push_back({Vector3(float(i % 8) * 3.0f - 10.0f, float(i % 5) - 2.0f, float(i) * 1.5f), Vector3(0.5f + float(i % 3), 1.0f, 0.75f)});
    std::array<Zemble::Vector4, 6> planes{};
    CameraUtility::GetFrustumPlanes(*camera, planes);
    const Zemble::Matrix4x4 vp = CameraUtility::GetCPUViewProjectionMatrix(*camera);
    const Vector3 pos = camera->transform()->position();
    for (bool evaluate : {true, false}) {
        ScreenSizeJob job;
        job.screenSizeList = Zemble::NativeArray<float>(n, Zemble::Allocator::Persistent);
        job.boundsList = Zemble::NativeArray<SceneLodCulling::CullingBounds>(std::span<const SceneLodCulling::CullingBounds>(boxes), Zemble::Allocator::Persistent);
        // The eight sign combinations of a unit cube's corners; scaled by a box's extents and
        // added to its centre, they give that box's corners.
        job.AggressiveExtentArray = Zemble::NativeArray<Vector3>(8, Zemble::Allocator::Persistent);
        std::vector<Vector3> corners;
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f}) corners.emplace_back(x, y, z);
        job.AggressiveExtentArray.CopyFrom(std::span<const Vector3>(corners));
        job.planes = Zemble::NativeArray<Zemble::Vector4>(std::span<const Zemble::Vector4>(planes), Zemble::Allocator::Persistent);
        job.cameraVPMatrix = vp;
        job.cameraPos = pos;
        job.minDistance = 4.0f;
        job.maxDistance = 60.0f;
        job.fov = camera->fieldOfView;
        job.useEvalute = evaluate;
        Zemble::Jobs::ScheduleParallelFor(job, n, 32).Complete();
        const std::vector<float> got = job.screenSizeList.ToVector();
        int hidden = 0, shown = 0;
        for (int i = 0; i < n; ++i) {
            const auto& b = boxes[size_t(i)];
            const Vector3 d = b.center - pos;
            const double dist = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
            double want = -1.0;
            bool inside = true;
            // The planes face inwards. Adding the extents weighted by the absolute normal gives
            // the distance of the box corner furthest along the normal, so a negative sum means
            // the whole box is outside that plane. A box that straddles a plane stays inside.
            for (const auto& p : planes)
                if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + std::fabs(p.x) * b.extents.x +
                        std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z < 0)
                    inside = false;
            // The order of these cases matters: distance is settled before the frustum, so a box
            // within the near limit gets 1 even when it is out of view. The factor pi / 360 turns
            // the field of view from degrees into half its angle in radians.
            if (dist >= 60.0) want = -1.0;
            else if (dist <= 4.0) want = 1.0;
            else if (!inside) want = -1.0;
            else if (evaluate) want = std::max({b.extents.x, b.extents.y, b.extents.z}) / (dist * std::tan(double(camera->fieldOfView) * M_PI / 360.0));
            else {
                // The bounds start inverted at the edges of clip space, so a corner replaces them
                // only if it extends the box. Clamping in uv then cuts off what lies outside the
                // screen: x from -3 to 0 becomes 0 to 0.5, a share of 0.5.
                double lo[2] = {1, 1}, hi[2] = {-1, -1};
                for (const auto& k : corners) {
                    const Zemble::Vector4 c = vp * Zemble::Vector4(b.center.x + b.extents.x * k.x, b.center.y + b.extents.y * k.y, b.center.z + b.extents.z * k.z, 1);
                    const double x = double(c.x) / c.w, y = double(c.y) / c.w;
                    lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y), hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
                }
                auto uv = [](double v) { return std::clamp(v * 0.5 + 0.5, 0.0, 1.0); };
                want = std::max(uv(hi[0]) - uv(lo[0]), uv(hi[1]) - uv(lo[1]));
                // NaN corners fail each comparison and leave lo at 1 and hi at -1, which would
                // give 0 - 1 = -1, the value for hidden. The box has passed the frustum test, so
                // it counts as size 0 instead.
                if (want < 0 || std::isnan(want)) want = 0;
            }
            (want < 0 ? hidden : shown)++;
            EXPECT_NEAR(got[size_t(i)], want, 1e-4) << i << (evaluate ? " evaluate" : " projected");
        }
        // Guards the comparison itself: if all boxes fell on one side, matching values would prove
        // little.
        EXPECT_GT(hidden, 0);
        EXPECT_GT(shown, 0);
        // Persistent arrays are not freed on their own, so each pass releases its four. The checks
        // above use EXPECT because a failing ASSERT would return before this line.
        job.screenSizeList.Dispose(), job.boundsList.Dispose(), job.AggressiveExtentArray.Dispose(), job.planes.Dispose();
    }
}

// Answers synchronous loads at once with the mesh named by the asset; asynchronous ones never.
class MeshLoader : public Vesk::Rendering::SRP::Modules::IAssetLoader {
public:
    std::map<std::string, Ref<Zemble::Mesh>> meshes;
    std::vector<std::string> sync, async;
    // The callback runs before the handle is returned, so a caller sees the mesh arrive while its
    // request is still being made. An unknown name gets a handle but no callback.
    int32_t LoadObject(const std::string&, const std::string& a, const std::string&, const std::string&, Callback cb) override {
        sync.push_back(a);
        auto it = meshes.find(a);
        if (it != meshes.end()) cb(it->second.get());
        return int32_t(sync.size());
    }
    int32_t LoadObjectAsync(const std::string&, const std::string& a, const std::string&, const std::string&, Callback) override {
        async.push_back(a);
        return 100 + int32_t(async.size());
    }
    void ReleaseObject(Zemble::Object*) override {}
    void CancelLoad(int32_t) override {}
};

TEST_F(CpuCullingTest, FarRenderersStreamTheirLevelAndRestoreGivesFullDetailBack) {
    full->SetBounds(Zemble::Bounds(Vector3(0, 0, 0), Vector3(2, 2, 2)));  // extents 1
    Ref<Zemble::GameObject> root = MakeScene(1, 40.0f);
    SceneMeshInfo& info = data->meshInfos[0];
    info.lodCount = 2;
    // The index in lods is the level, so l0 fills the slot for full detail and needs no asset
    // name.
    SceneLODInfo l0, l1, l2;
    l1.key = 11, l1.level = 1, l1.screenSize = 0.5f, l1.assetName = "lod1";
    l2.key = 12, l2.level = 2, l2.screenSize = 0.001f, l2.assetName = "lod2";
    info.lods = {l0, l1, l2};
    MeshLoader loader;
    Ref<Zemble::Mesh> lod1 = Zemble::Object::Create<Zemble::Mesh>();
    loader.meshes["lod1"] = lod1;
    SceneLodMeshPool pool;
    pool.SetLoader(&loader);
    SceneLODCullingCPU culling(root.get(), data.get(), &pool);
    // Sizes are still 1, at or above the 0.5 of level 1, so full detail is kept and nothing is
    // loaded yet.
    culling.Cull(*context);
    culling.Cull(*context);  // the job's sizes: 1 / (40 tan 30°) = 0.043, level 1
    LODRenderer& r = culling.renderers[0];
    EXPECT_EQ(loader.sync, (std::vector<std::string>{"lod1"})) << "not yet loaded: asked synchronously";
    EXPECT_EQ(r.lodLevel, 0) << "full detail until it arrives";
    // The mesh came during the previous Cull, but the renderer switches only when it is next
    // applied. No second load is needed.
    culling.Cull(*context);
    EXPECT_EQ(r.lodLevel, 1);
    EXPECT_EQ(r.meshFilter->sharedMesh.get(), lod1.get());

    // Hidden and at level 1, the renderer differs from its original state in both respects, so
    // Restore has to undo each of them.
    r.SetVisible(false);
    culling.Restore();
    EXPECT_TRUE(r.isVisible);
    EXPECT_EQ(r.lodLevel, 0);
    EXPECT_EQ(r.meshFilter->sharedMesh.get(), full.get());
}

} // namespace
