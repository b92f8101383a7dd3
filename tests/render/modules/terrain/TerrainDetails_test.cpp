/*
 * Exercises terrain details from the instance lists to the draw: the choice of renderer, the
 * sorting of instances into tiles, the culling job with its delivery over several frames, and the
 * three ways to draw. Most tests run on a fixture that sets up device facts, pipeline asset,
 * setting, camera and a template object. A culling result is a vector shared by the job, the
 * culling manager and its observers: x is the visibility, y the level-of-detail bucket and z
 * whether it changed. Cull delivers finished results slot by slot and starts the next job only
 * after the last slot, so the tests count calls to follow it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainDetailCullings.h"
#include "render/modules/terrain/TerrainDetailMeshRendererCPU.h"
#include "render/modules/terrain/TerrainDetailRendererCPU.h"
#include "render/modules/terrain/TerrainDetailRendererGPU.h"
#include "render/modules/terrain/TerrainDetailTouchEffect.h"
#include "render/modules/terrain/TerrainKernels.h"
#include "render/modules/terrain/TerrainMeshUtility.h"
#include "render/modules/terrain/Terrains.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/SystemInfos.h"
#include "render/pipeline/settings/TerrainSetting.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::Terrain;
using Zemble::Vector3;

namespace {

// Brings the global state (device, system facts, frame log, pipeline) to a known start before each
// test and resets most of it afterwards, because these are shared by all tests in the process.
class DetailTest : public ::testing::Test {
protected:
    DetailTest() {
        Zemble::Application::SetIsPlaying(true);
        Zemble::GraphicsDevice::current().Reset();
        Zemble::SystemInfo::Reset();
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        PipelineReset::All();
        TerrainKernels::Register();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        setting = Zemble::Object::Create<TerrainSetting>();
        // The shader is made from the same name and kernel constants that the kernels use, so a
        // dispatch can find its code by name.
        setting->detail.gpuSetting.cullingShader = Zemble::Object::Create<Zemble::ComputeShader>(
            std::string(TerrainKernels::kDetailShader),
            std::vector<std::string>{TerrainKernels::kDetailClear, TerrainKernels::kDetailClearTiles, TerrainKernels::kDetailCulling});
        asset->terrainSetting = setting;
        Zemble::GraphicsSettings::SetRenderPipelineAsset(asset);
        context = std::make_unique<PipelineContext>(asset);
        context->terrainSetting = setting.get();
        context->renderContext = &renderContext;
        data = Zemble::ScriptableObject::Create<SRPTerrainData>();
        // The template: a small grid mesh with an unlit material.
        prefab = Zemble::GameObject::Create("Grass");
        prefab->AddComponent<Zemble::MeshFilter>()->sharedMesh = TerrainMeshUtility::GetPatchMesh(1, 1, false);
        prefab->AddComponent<Zemble::MeshRenderer>()->SetSharedMaterials({Zemble::Material::Create(Zemble::Shader::Create("Zemble/Unlit"))});
        auto* go = Zemble::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Zemble::Camera>();
        // Above and behind the instances, tilted down along +z. A point such as (50, 0, 10) is
        // thus in view and near.
        camera->transform()->SetPosition(Vector3(50, 20, -30));
        camera->transform()->SetEulerAngles(Vector3(20, 0, 0));
        context->camera = camera.get();
        context->isMainCamera = true;
    }
    ~DetailTest() override {
        // The context goes first, since it holds plain pointers to the setting, the camera and the
        // render context.
        context.reset();
        Zemble::GraphicsSettings::Reset();
        PipelineReset::All();
        Zemble::SystemInfo::Reset();
        Zemble::GraphicsDevice::current().Reset();
    }
    // An object of n instances on a 10 x 10 grid of 1-unit steps.
    TerrainDetailObj& Obj(int n) {
        data->detailLayers.emplace_back(TerrainDrawDrivenType::CPUDriven);
        TerrainDetailObj& obj = data->detailLayers.back().detailObjs.emplace_back();
        obj.prefab = prefab;
        // The code fills 100 instances along x before z steps by one: instance 250 stands at (50,
        // 0, 2).
        for (int i = 0; i < n; ++i) obj.positions.emplace_back(float(i % 100), 0.0f, float(i / 100));
        // All four lists get the length n. A renderer treats an object whose lists differ in
        // length as invalid.
        obj.rotaionsOffsetY.assign(size_t(n), 0.0f);
        obj.scales.assign(size_t(n), 1.0f);
        obj.flags.assign(size_t(n), 0u);
        return obj;
    }
    // Changes only the two given facts and keeps the rest. SystemInfos is reset after the facts
    // are set, so that the pipeline's view of them is taken anew.
    void Caps(bool compute, bool instancing) {
        Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
        facts.supportsComputeShaders = compute;
        facts.supportsInstancing = instancing;
        Zemble::SystemInfo::SetFacts(facts);
        SystemInfos::Reset();
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    Zemble::RenderContext renderContext;
    VeskRenderPipelineAsset* asset = nullptr;
    Zemble::Ref<TerrainSetting> setting;
    std::unique_ptr<PipelineContext> context;
    Zemble::Ref<SRPTerrainData> data;
    Zemble::Ref<Zemble::GameObject> prefab;
    Zemble::Ref<Zemble::Camera> camera;
};

// Names the renderer by its type. What is neither of the two tested classes counts as the mesh
// renderer, and null as none.
const char* Kind(TerrainDetailRenderer* r) {
    if (!r) return "none";
    if (dynamic_cast<TerrainDetailRendererGPU*>(r)) return "gpu";
    if (dynamic_cast<TerrainDetailRendererCPU*>(r)) return "cpu";
    return "mesh";
}

TEST_F(DetailTest, RendererFollowsCapabilitiesCountsAndPlayMode) {
    // With compute shaders even one instance goes to the GPU, and outside play mode too. Without
    // them 32 instances are still separate mesh objects, 33 are batched on the CPU, and an empty
    // object gets no renderer.
    struct Row {
        bool playing, compute;
        int count;
        const char* expected;
    } rows[] = {{false, true, 1, "gpu"}, {true, false, 32, "mesh"}, {true, false, 33, "cpu"}, {true, false, 0, "none"}};
    for (const Row& r : rows) {
        Zemble::Application::SetIsPlaying(r.playing);
        Caps(r.compute, true);
        TerrainDetailObj& obj = Obj(r.count);
        obj.Spawn(Vector3(), Zemble::Rect(0, 0, 100, 100), false, *data);
        EXPECT_STREQ(Kind(obj.renderer.get()), r.expected) << r.count;
        obj.Despawn();
    }
    // The first row turned play mode off; it is put back for what runs after this test.
    Zemble::Application::SetIsPlaying(true);
}

TEST_F(DetailTest, TilesUseFloorDivisionAndKeepInstancesTogether) {
    TerrainDetailObj& obj = Obj(0);
    // The first and last instance belong to the same tile but are not neighbours in the lists, so
    // building the tiles has to reorder them. The negative values tell floor from truncation: -0.5
    // / 4 must give tile -1, not 0.
    obj.positions = {{5.5f, 1.0f, 9.2f}, {-0.5f, 0.0f, 1.0f}, {-4.5f, 0.0f, -0.1f}, {6.0f, 2.0f, 8.0f}};
    obj.rotaionsOffsetY = {10, 20, 30, 40};
    obj.scales = {1, 2, 3, 4};
    obj.flags = {1, 2, 3, 4};
    obj.spwanOrignalPosWS = Vector3(100, 5, 200);
    // Set before each BuildTiles call in this test, so that the tiles are built again.
    obj.isDirty = true;
    obj.BuildTiles(4);
    // (5.5, 9.2) and (6, 8) share tile (1, 2); (-0.5, 1) is (-1, 0); (-4.5, -0.1) is (-2, -1).
    ASSERT_EQ(obj.ownTilesPositions.size(), 3u);
    // A tile's centre is origin plus half a tile plus index times size, here 106. w is the number
    // of instances in the tile.
    EXPECT_EQ(obj.ownTilesPositions[0].x, 100 + 2 + 4);
    EXPECT_EQ(obj.ownTilesPositions[0].z, 200 + 2 + 8);
    EXPECT_EQ(obj.ownTilesPositions[0].w, 2);
    EXPECT_EQ(obj.ownTilesPositions[0].y, 5 + 2);  // the tile's last position sets its height
    EXPECT_EQ(obj.ownTilesPositions[1].x, 100 + 2 - 4);
    EXPECT_EQ(obj.ownTilesPositions[2].z, 200 + 2 - 4);
    // The tile of each instance after sorting; the next list holds the first instance of each
    // tile. Tile 0 owns 0 and 1, tile 1 owns 2, tile 2 owns 3.
    EXPECT_EQ(obj.ownTileIndexList, (std::vector<int32_t>{0, 0, 1, 2}));
    EXPECT_EQ(obj.ownTilesBornIndices, (std::vector<int32_t>{0, 2, 3}));
    // The per-instance lists move together with the positions: the fourth instance now follows the
    // first, so its scale 4 comes second.
    EXPECT_EQ(obj.scales, (std::vector<float>{1, 4, 2, 3}));
    EXPECT_EQ(obj.GetTileIndex(-1), -1);
    EXPECT_EQ(obj.GetTileIndex(4), -1);
    obj.isDirty = true;
    obj.BuildTiles(5);
    // Half the tile is taken in whole numbers, 5 / 2 = 2, so the centre is 107 and not 107.5.
    EXPECT_EQ(obj.ownTilesPositions[0].x, 100 + 2 + 5);
    obj.isDirty = true;
    obj.BuildTiles(0);
    EXPECT_TRUE(log.Contains("tile size 0"));
    // The refused size is replaced by 4; the 5 of the previous build is not kept.
    EXPECT_EQ(obj.tileSize, 4);
}

TEST(DetailLod, BucketsFromDistance) {
    const Zemble::Vector2 range(200, 300);
    // Two levels of 0 to 2 make one of nine buckets. 250 lies between both limits, level 1 and 1,
    // bucket 3 * 1 + 1 = 4; 350 is past both, 3 * 2 + 2 = 8.
    EXPECT_EQ(CullJob::GetLodIndex(250, range, range), 4);
    EXPECT_EQ(CullJob::GetLodIndex(350, range, range), 8);
    EXPECT_EQ(CullJob::GetLodIndex(10, range, range), 0);
}

// Records how often results arrive and what the last delivery held. It returns the number of
// results as its cost, which the culling manager weighs against its budget.
class CountingObserver : public ITerrainDetailObserver {
public:
    int32_t OnCullingInvoke(Zemble::NativeList<Zemble::Vector3>& results, int32_t start, int32_t count) override {
        ++calls;
        // Sized anew for each delivery, so nothing of a longer earlier one remains.
        last.assign(size_t(count), Zemble::Vector3());
        for (int i = 0; i < count; ++i) last[size_t(i)] = results[start + i];
        return count;
    }
    int calls = 0;
    std::vector<Zemble::Vector3> last;
};

TEST_F(DetailTest, CullingDeliversSlotBySlotUnderAZeroBudgetThenCullsAgain) {
    // With no budget a frame ends after one slot, so each Cull call below stands for exactly one
    // step of the walk.
    setting->detail.cpuSetting.maxStrideCost = 0;
    TerrainDetailCullings cullings;
    cullings.Initialize();
    std::vector<Vector3> near{{50, 0, 10}}, far{{50, 0, 900}};
    CountingObserver a, b;
    cullings.Register(near, Vector3(0.5f, 0.5f, 0.5f), &a);
    // Takes slot 1 and gives it up again below, leaving an inactive slot between two live ones.
    // The handles -1 and 99 were never given out and have to be ignored.
    const int32_t gone = cullings.Register(far, Vector3(0.5f, 0.5f, 0.5f), nullptr);
    cullings.Register(far, Vector3(0.5f, 0.5f, 0.5f), &b);
    cullings.Unregister(gone);
    cullings.Unregister(-1);
    cullings.Unregister(99);
    // Frame 1: builds, delivers the initial results to slot 0 only.
    cullings.Cull(*context);
    EXPECT_EQ(a.calls, 1);
    // Before any job has run a result is neither visible (1) nor hidden (0) but -1, and is marked
    // as changed, so an observer builds its first state from it.
    EXPECT_EQ(a.last[0].x, -1.0f);
    EXPECT_EQ(a.last[0].z, 1.0f);
    EXPECT_FALSE(cullings.isJobPending);
    cullings.Cull(*context);  // slot 1 is inactive: the frame is used up
    EXPECT_EQ(b.calls, 0);
    cullings.Cull(*context);  // slot 2, the last: the walk ends and a job starts
    EXPECT_EQ(b.calls, 1);
    EXPECT_TRUE(cullings.isJobPending);
    // Waits for the job so that the next Cull surely finds it finished and delivers; otherwise the
    // count would depend on timing.
    cullings.jobHandle.Complete();
    cullings.Cull(*context);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(a.last[0].x, 1.0f);  // in front of the camera and near
    EXPECT_EQ(a.last[0].z, 1.0f);  // changed from the initial result
    // Two more frames for slots 1 and 2 of the second walk; the latter hands b its first culled
    // result and starts another job.
    cullings.Cull(*context);
    cullings.Cull(*context);
    cullings.jobHandle.Complete();
    EXPECT_EQ(b.last[0].x, 0.0f);  // 900 away: past the 256 of the density distance
    cullings.Dispose();
}

// Keeps one worker busy until released, so a job scheduled after it waits in the queue.
struct Blocker {
    // A job is copied when it is scheduled, so the flag is shared through a pointer and has to
    // outlive the workers that read it.
    std::atomic<bool>* release;
    void Execute() {
        while (!release->load()) {
        }
    }
};

TEST_F(DetailTest, AFrameWhoseJobIsUnfinishedDeliversNothingAndStartsNoJob) {
    // The jobs must run on worker threads here: a Blocker run in the calling thread would spin
    // with nobody left to release it.
    Zemble::Jobs::SetInlineMode(false);
    TerrainDetailCullings cullings;
    cullings.Initialize();
    std::vector<Vector3> near{{50, 0, 10}};
    CountingObserver a;
    cullings.Register(near, Vector3(0.5f, 0.5f, 0.5f), &a);
    // Static because the workers hold its address. The initial value is applied only once, so it
    // is set to false again for a repeated run.
    static std::atomic<bool> release{false};
    release = false;
    std::vector<Zemble::JobHandle> blockers;
    // One blocker for each worker; a single free one could pick up the culling job and finish it
    // too early.
    for (int i = 0; i < Zemble::Jobs::WorkerCount(); ++i) blockers.push_back(Zemble::Jobs::Schedule(Blocker{&release}));
    cullings.Cull(*context);  // delivers the initial results, then starts the job behind the blockers
    ASSERT_EQ(a.calls, 1);
    ASSERT_TRUE(cullings.isJobPending);
    ASSERT_FALSE(cullings.jobHandle.IsCompleted());
    // Kept to compare the record later: the same record means that Cull did not replace the
    // pending job.
    const Zemble::JobHandle first = cullings.jobHandle;
    cullings.Cull(*context);
    cullings.Cull(*context);
    EXPECT_EQ(a.calls, 1) << "an unfinished job's results are not delivered";
    EXPECT_TRUE(cullings.isJobPending);
    EXPECT_EQ(cullings.jobHandle.record(), first.record()) << "no second job while the first runs";
    // Must come before the Complete calls, which wait for blockers that end only when they see
    // this flag.
    release = true;
    for (auto& h : blockers) h.Complete();
    cullings.jobHandle.Complete();
    cullings.Cull(*context);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(a.last[0].x, 1.0f);
    cullings.Dispose();
}

TEST_F(DetailTest, BatchesSplitAt511AndCountTheirCost) {
    TerrainDetailObj& obj = Obj(1200);
    TerrainDetailRendererCPU renderer(obj, *data);
    // Filled by hand, since the test calls the observer method directly and skips the steps that
    // would prepare the matrices.
    renderer.instanceMatrices.assign(1200, Zemble::Matrix4x4::identity);
    Zemble::NativeList<Vector3> results(Zemble::Allocator::Persistent);
    for (int i = 0; i < 1200; ++i) results.Add(Vector3(1, 0, 1));
    // The cost is one for each result looked at, one for each empty bucket and two for each
    // instance placed: 1200 + 8 + 2400 = 3608.
    EXPECT_EQ(renderer.OnCullingInvoke(results, 0, 1200), 1200 + 8 + 2 * 1200);
    ASSERT_EQ(renderer.batchCount, 3);
    EXPECT_EQ(renderer.batches[0]->count, 511);
    EXPECT_EQ(renderer.batches[1]->count, 511);
    // What is left after two full batches: 1200 - 2 * 511 = 178.
    EXPECT_EQ(renderer.batches[2]->count, 178);
    // Buckets 0 and 4 only: seven empty buckets plus two per instance.
    for (int i = 0; i < 1200; ++i) results[i] = Vector3(1, float(i % 2 ? 4 : 0), 1);
    EXPECT_EQ(renderer.OnCullingInvoke(results, 0, 10), 10 + 7 + 2 * 10);
    // Nothing changed: no rebuild.
    for (int i = 0; i < 10; ++i) results[i].z = 0;
    // With no change marked only the ten results are looked at; the batches stay as they are.
    EXPECT_EQ(renderer.OnCullingInvoke(results, 0, 10), 10);
    // A change to invisible rebuilds: that instance leaves its batch.
    results[0] = Vector3(0, 0, 1);
    renderer.OnCullingInvoke(results, 0, 10);
    // Batch 0 holds bucket 0, the even ones of ten instances: five, less the one just hidden.
    EXPECT_EQ(renderer.batches[0]->count, 4);
    // 1195 + 10 reaches past the 1200 instances, so the whole range is refused with a message and
    // costs nothing.
    EXPECT_EQ(renderer.OnCullingInvoke(results, 1195, 10), 0);
    EXPECT_TRUE(log.Contains("[TerrainDetailRendererCPU] cull error! 1200 1195 10"));
    results.Dispose();
    renderer.Dispose();
}

TEST_F(DetailTest, ShortInstanceListsMakeTheObjectInvalid) {
    TerrainDetailObj& obj = Obj(5);
    TerrainDetailRendererCPU renderer(obj, *data);
    EXPECT_TRUE(renderer.IsValid());
    // Four scales for five instances: reading the fifth would run past the end. An invalid object
    // is therefore never registered for culling, and its handle stays -1.
    obj.scales.pop_back();
    EXPECT_FALSE(renderer.IsValid());
    renderer.BeginCamera(*context);
    EXPECT_EQ(renderer.cullingHandle, -1);
    renderer.Dispose();
}

TEST_F(DetailTest, GpuDetailsCullOnTheAsyncQueueAndDrawInTheSameCamera) {
    Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
    facts.supportsAsyncCompute = true;
    Zemble::SystemInfo::SetFacts(facts);
    // Comes after the new facts are set; a view of the device taken earlier would not show the
    // async queue.
    SystemInfos::Reset();
    TerrainDetailObj& obj = Obj(300);
    obj.spwanOrignalPosWS = Vector3(0, 0, 0);
    obj.isDirty = true;
    TerrainDetailRendererGPU renderer(obj, *data);
    renderer.BeginCamera(*context);
    EXPECT_TRUE(renderer.isCulled);
    renderer.Draw(*context);
    // The commands are only recorded until the context is submitted, so the log and the argument
    // buffer are read after this.
    renderContext.Submit();
    auto dispatches = Zemble::FrameLog::instance().Filter("TerrainDetailCulling(GPUDriven)", Zemble::CommandOp::DispatchCompute);
    ASSERT_EQ(dispatches.size(), 3u);
    for (auto* e : dispatches) EXPECT_EQ(e->queue, Zemble::GraphicsDevice::kComputeQueue) << e->Describe();
    EXPECT_EQ(Zemble::FrameLog::instance().Filter("TerrainDetailDraw(GPUDriven)", Zemble::CommandOp::DrawMeshInstancedIndirect).size(), 1u);
    std::vector<uint32_t> args(45);
    renderer.drawArgs->GetData(args);
    // An indirect draw takes five numbers, the second being the instance count. It is written by
    // the culling kernel, so a value from 1 to 300 shows that culling ran before the draw.
    EXPECT_GT(args[1], 0u);
    EXPECT_LE(args[1], 300u);
    std::vector<std::string> sent;
    for (auto* e : Zemble::FrameLog::instance().Filter("TerrainDetailCulling(GPUDriven)", Zemble::CommandOp::SetComputeParam))
        for (const std::string& v : e->values) sent.push_back(v);
    // Parameters are logged as name=value. 8 is the last of the nine buckets, 0 to 8.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "terrain_DetailMaxLodLevel=8"), sent.end());
    renderer.Dispose();
}

TEST_F(DetailTest, MeshObjectsAreSpawnedUnderTheTerrainAndDestroyedOnDispose) {
    // The spawned objects are parented to this one, so it has to exist before Draw creates them.
    data->terrainObject = Zemble::GameObject::Create("TerrainRoot");
    TerrainDetailObj& obj = Obj(3);
    TerrainDetailMeshRendererCPU renderer(obj, *data);
    renderer.Draw(*context);
    ASSERT_EQ(renderer.spawnedObjects.size(), 3u);
    // Keeps no object alive: it turns false once Dispose has destroyed the instance.
    Zemble::Ref<Zemble::GameObject> first = renderer.spawnedObjects[0];
    EXPECT_EQ(first->transform()->parent(), data->terrainObject->transform());
    renderer.Dispose();
    EXPECT_FALSE(first);
}

TEST(TouchEffect, NewestFiveLiveTouchersAreSent) {
    testsupport::LogCapture log;
    TerrainDetailTouchEffect effect;
    std::vector<Zemble::GameObject*> objects;
    // The x position equals the order in which the touchers are added, so a position tells which
    // toucher was sent.
    for (int i = 0; i < 7; ++i) {
        objects.push_back(Zemble::GameObject::Create("T" + std::to_string(i)));
        objects.back()->transform()->SetPosition(Vector3(float(i), 0, 0));
        effect.AddToucher(objects.back()->transform());
    }
    Zemble::CommandBuffer cmd("touch");
    effect.Apply(cmd);
    // Newest first: slots 0 to 4 hold 6, 5, 4, 3 and 2, while touchers 0 and 1 find no place.
    EXPECT_EQ(effect.touchPositions[0].x, 6.0f);
    EXPECT_EQ(effect.touchPositions[4].x, 2.0f);
    Zemble::Object::DestroyImmediate(objects[6]);
    effect.Apply(cmd);
    // Apply drops the destroyed toucher from the list, and the next newest, at x = 5, moves up to
    // slot 0.
    EXPECT_EQ(effect.touchers.size(), 6u);
    EXPECT_EQ(effect.touchPositions[0].x, 5.0f);
    effect.ClearTouchers();
    Zemble::CommandBuffer off("touch");
    effect.Apply(off);
    // Without touchers there is still something to send, or the shaders would go on using the last
    // state; the stored positions are not touched.
    ASSERT_FALSE(off.commands().empty());
    EXPECT_EQ(effect.touchPositions[0].x, 5.0f);  // left as they were
    for (int i = 0; i < 6; ++i) Zemble::Object::DestroyImmediate(objects[size_t(i)]);
}

} // namespace

// Runs the same job once by single instances and once in batches and demands equal results, then
// checks what a batch does when the result list is shorter than the instances.
TEST(DetailCullJobs, ABatchCullsEachInstanceAsOnItsOwnAndReportsShortListsTheSameWay) {
    using Zemble::Vector3, Zemble::Vector4;
    constexpr int kInstances = 120;
    const std::vector<Vector4> planes = {Vector4(0.8f, 0, 0.6f, 20), Vector4(-0.8f, 0, 0.6f, 60), Vector4(0, 0.9f, 0.44f, 30),
                                         Vector4(0, -0.9f, 0.44f, 30), Vector4(0, 0, 1, 5),         Vector4(0, 0, -1, 80)};
    const auto makeJob = [&](int results) {
        CullJob job;
        job.detailInfos = Zemble::NativeList<DetailInstance>(Zemble::Allocator::Persistent);
        job.resultList = Zemble::NativeList<Vector3>(Zemble::Allocator::Persistent);
        for (int i = 0; i < kInstances; ++i)
            job.detailInfos.Add(DetailInstance{0, Vector3(float(i % 12) * 6 - 30, 0, float(i / 12) * 7), Vector3(0.5f, 0.5f, 0.5f)});
        // The former results alternate between hidden and visible and run through all nine
        // buckets, so the changed mark is computed from both equal and differing old values.
        for (int i = 0; i < results; ++i) job.resultList.Add(Vector3(float(i % 2), float(i % 9), 0));
        job.cameraPos = Vector3(0, 2, -5);
        job.planes = Zemble::NativeArray<Vector4>(std::span<const Vector4>(planes), Zemble::Allocator::Persistent);
        job.maxDistance = 60;
        job.meshLodDistance = Zemble::Vector2(20, 40);
        job.shaderLodDistance = Zemble::Vector2(25, 50);
        job.useSizeCull = true;
        job.cullingNear = 30;
        job.cullSize = 0.02f;
        return job;
    };
    CullJob single = makeJob(kInstances), batched = makeJob(kInstances);
    for (int i = 0; i < kInstances; ++i) single.Execute(i);
    // Split at 50, which is no multiple of 4 or 8, so a batch that works on groups also has to
    // handle a remainder and an uneven start.
    batched.ExecuteBatch(0, 50), batched.ExecuteBatch(50, kInstances);
    int visible = 0;
    for (int i = 0; i < kInstances; ++i) {
        EXPECT_EQ(single.resultList[i], batched.resultList[i]) << i;
        visible += single.resultList[i].x == 1.0f;
    }
    // Some instances must pass and some must not; if all fell on one side, equal results would
    // prove little.
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, kInstances);
    // The list ends at 40, inside the range 32 to 64. The batch must throw there as single calls
    // would, yet first write 32 to 39 with the same values.
    CullJob shortList = makeJob(40);
    EXPECT_THROW(shortList.ExecuteBatch(32, 64), Zemble::IndexOutOfRangeException);
    for (int i = 32; i < 40; ++i) EXPECT_EQ(shortList.resultList[i], single.resultList[i]) << i;
}
