/*
 * Runs the GPU-driven cluster path from culling to indirect draws and checks the kernels
 * dispatched, the buffer contents and the draws. MakeData builds a scene whose answers can be
 * worked out by hand; a test enables it, passes it to the Clusters singleton with SetData, aims
 * the camera with Look and calls DrawCamera. Results are read from the buffers or the frame log
 * afterwards, because the recorded commands run at the submit. The singleton, the device and the
 * log outlive a single test, so the fixture resets them before the next one uses them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/modules/cluster/ClusterKernels.h"
#include "render/modules/cluster/Clusters.h"
#include "render/modules/cluster/SRPCluster.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/settings/ClusterSetting.h"
#include "render/pipeline/settings/CullingSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/ProcessStep.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::Cluster;
using Zemble::Vector3;

namespace {

// n clusters of one object in a row along x at x = 10 i, each a unit box, drawn by `batches`
// batches (cluster i in batch i % batches).
Zemble::Ref<ClusterData> MakeData(int n, int batches, Zemble::Shader* shader) {
    // The stream is a 20-byte header, 192 indices (64 triangles) for each cluster, and 36 zero
    // bytes that serve as nine vertex words, three for each of the 3 vertices. Since the words are
    // all equal, the vertices coincide and the triangles have no extent of their own, which the
    // Hi-Z test further down depends on.
    std::vector<uint8_t> bytes(20);
    const uint32_t vertexCount = 3;
    const float scale = 0.01f, uv = 1.0f;
    const int32_t indexCount = 192 * n, words = 9;
    std::memcpy(bytes.data(), &vertexCount, 4), std::memcpy(bytes.data() + 4, &scale, 4), std::memcpy(bytes.data() + 8, &uv, 4);
    std::memcpy(bytes.data() + 12, &indexCount, 4), std::memcpy(bytes.data() + 16, &words, 4);
    for (int i = 0; i < indexCount; ++i) {
        const int32_t v = i % 3;
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&v), reinterpret_cast<const uint8_t*>(&v) + 4);
    }
    bytes.resize(bytes.size() + 36, 0);
    auto* data = Zemble::Object::Create<ClusterData>();
    data->SetName("Scene");
    data->textAsset = Zemble::Object::Create<Zemble::TextAsset>(bytes);
    data->clusterPerObjectDataCSList.resize(1);
    data->clusterPerObjectDataVSList.resize(1);
    // Counts the clusters of each batch while they are dealt out in turn, because a batch's offset
    // depends on the sizes of the batches before it.
    std::vector<int> perBatch(size_t(batches), 0);
    for (int i = 0; i < n; ++i) {
        ClusterPerClusterDataCS c;
        c.id = i;
        c.batchIndex = i % batches;
        c.center = Vector3(10.0f * float(i), 0, 0);
        c.extents = Vector3(0.5f, 0.5f, 0.5f);
        c.sinConeAngle = 1.0f;
        data->clusterDataCSList.push_back(c);
        ++perBatch[size_t(i % batches)];
    }
    // Running sum of the batch sizes. Each batch gets its own range in the list of visible
    // clusters, starting where the previous one ends, so batches cannot overwrite each other.
    // Eight clusters in two batches give offsets 0 and 4; six in three give 0, 2 and 4.
    int offset = 0;
    for (int b = 0; b < batches; ++b) {
        ClusterBatchItemData batch;
        batch.batchIndex = b;
        batch.batchClusterCount = perBatch[size_t(b)];
        batch.bufferOffset = offset;
        batch.shader = shader;
        offset += perBatch[size_t(b)];
        data->clusterBatchList.push_back(batch);
    }
    // The data is returned without being enabled, so a test can edit batches and clusters first
    // and then call Enable itself.
    return data;
}

class ClustersTest : public ::testing::Test {
protected:
    // Shared state is reset before anything is built on it. Clusters is a singleton that may still
    // hold the buffers of an earlier test, hence Dispose followed by Initialize. The frame log has
    // to be enabled as well, since the kernel and draw checks read it.
    ClustersTest() {
        Zemble::Application::SetIsPlaying(true);
        Zemble::GraphicsDevice::current().Reset();
        Zemble::SystemInfo::Reset();
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        PipelineReset::All();
        ClusterKernels::Register();
        Clusters::Instance().Dispose();
        Clusters::Instance().Initialize();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        setting = Zemble::Object::Create<ClusterSetting>();
        setting->useCluster = true;
        setting->cullingShader = Zemble::Object::Create<Zemble::ComputeShader>(
            std::string(ClusterKernels::kCullingShader),
            std::vector<std::string>{ClusterKernels::kCulling, ClusterKernels::kStatistics, ClusterKernels::kClear, ClusterKernels::kBatch,
                                     ClusterKernels::kCompaction});
        setting->triangleCullingShader = Zemble::Object::Create<Zemble::ComputeShader>(
            std::string(ClusterKernels::kTriangleShader), std::vector<std::string>{ClusterKernels::kTriangleStatistics, ClusterKernels::kTriangleCulling,
                                                                                    ClusterKernels::kTriangleBatch, ClusterKernels::kTriangleRender});
        shader = Zemble::Shader::Create("Test/Cluster");
        shader->SetPasses({Zemble::ShaderPass{"Forward", {}, 0, {}}, Zemble::ShaderPass{"DepthOnly", {}, 0, {}}});
        context = std::make_unique<PipelineContext>(asset);
        context->clusterSetting = setting.get();
        context->renderContext = &renderContext;
        auto* go = Zemble::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Zemble::Camera>();
        context->camera = camera.get();
        context->isMainCamera = true;
    }
    // The data is taken out of the singleton first, since Clusters lives on after the test. The
    // context is then dropped while the setting, camera and render context it points to still
    // exist.
    ~ClustersTest() override {
        Clusters::Instance().SetData(nullptr);
        context.reset();
        PipelineReset::All();
        Zemble::SystemInfo::Reset();
        Zemble::GraphicsDevice::current().Reset();
    }
    // Looks along +x from x = -5: all clusters; along -x: none; from the middle along +x: half.
    void Look(float x, float yaw) {
        camera->transform()->SetPosition(Vector3(x, 0, 0));
        camera->transform()->SetEulerAngles(Vector3(0, yaw, 0));
        // The flags record which camera values have already been calculated. Clearing them makes
        // the next draw work from the new position and angles and not from those of the previous
        // view.
        context->calculatedFlags = CameraCalcedFlag::None;
    }
    // Each batch has five words: indices per instance, instance count, first index, base vertex
    // and first instance. The instance count of batch b is therefore at 5 * b + 1, which is 1 for
    // the first batch and 6 for the second. GetData fills the vector it is given, so the size is
    // taken from argsData beforehand.
    std::vector<uint32_t> Args() {
        std::vector<uint32_t> args(Clusters::Instance().context->buffers->argsData.size());
        Clusters::Instance().context->buffers->drawArgsBuffer->GetData(args);
        return args;
    }
    // The order matters: Draw records the commands, Submit runs them, and the end step closes the
    // camera so that the next call culls afresh. Buffers read before the submit would not show
    // this camera's results.
    void DrawCamera() {
        Clusters::Instance().Draw(*context);
        renderContext.Submit();
        Clusters::Instance().Execute(ProcessStep::CamerRenderEnd, *context);
    }
    // Lists the dispatches as "buffer:kernel" in the order they were logged since the log was last
    // cleared. A dispatch that logged an error fails the test here, so callers compare names
    // alone.
    std::vector<std::string> Kernels() {
        std::vector<std::string> names;
        for (auto* e : Zemble::FrameLog::instance().Filter({}, Zemble::CommandOp::DispatchCompute)) {
            EXPECT_TRUE(e->error.empty()) << e->Describe();
            names.push_back(e->buffer + ":" + e->passName);
        }
        return names;
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    Zemble::RenderContext renderContext;
    VeskRenderPipelineAsset* asset = nullptr;
    Zemble::Ref<ClusterSetting> setting;
    Zemble::Ref<Zemble::Shader> shader;
    // Holds plain pointers to the setting, the camera and the render context. The camera member is
    // declared after it and would be destroyed first, which is why the destructor resets the
    // context by hand.
    std::unique_ptr<PipelineContext> context;
    Zemble::Ref<Zemble::Camera> camera;
};

// Pins the buffer sizes for the smallest scene: five 4-byte argument words, one cluster record of
// 56 bytes, one object record of 76 bytes for culling and one of 96 for drawing, and room for 64
// triangles of 20 bytes each. The arguments then ask for 192 indices and one instance, the one
// visible cluster.
TEST_F(ClustersTest, OneBatchOfOneClusterBuildsItsBuffers) {
    auto data = MakeData(1, 1, shader.get());
    data->Enable();
    ASSERT_TRUE(data->IsValid());
    Clusters::Instance().SetData(data.get());
    Look(-5, 90);
    DrawCamera();
    ClusterBuffers& b = *Clusters::Instance().context->buffers;
    EXPECT_EQ(b.drawArgsBuffer->bytes().size(), 20u);
    EXPECT_EQ(b.clusterDataBuffer->bytes().size(), 56u);
    EXPECT_EQ(b.perObjectCSBuffer->bytes().size(), 76u);
    EXPECT_EQ(b.perObjectVSBuffer->bytes().size(), 96u);
    EXPECT_EQ(b.visibleTriangleList->bytes().size(), 64u * 20u);
    EXPECT_EQ(Args(), (std::vector<uint32_t>{192, 1, 0, 0, 0}));
}

TEST_F(ClustersTest, KernelSequencePerCameraAndPassAndHalfTheClustersCounted) {
    auto data = MakeData(8, 2, shader.get());
    data->Enable();
    Clusters::Instance().SetData(data.get());
    setting->earlyZ.useEarlyZ = true;
    // The camera stands between cluster 3 at x = 30 and cluster 4 at x = 40, so clusters 4 to 7
    // are in view.
    Look(35, 90);  // sees the clusters at 40 .. 70
    DrawCamera();
    const std::string cull = "CSCulster Culling(GPUDriven):", depth = "CSCulster DepthPass(GPUDriven):", color = "CSCulster(GPUDriven):";
    // Culling appears once for the camera, and the depth and colour passes both work from its
    // result. Each pass then runs its own clear, count, batch and compaction.
    EXPECT_EQ(Kernels(), (std::vector<std::string>{cull + "CSCulsterGPUCulling", depth + "CSClusterClear", depth + "CSStatisticsDispatchCount",
                                                   depth + "CSCulsterBatch", depth + "CSClusterBatchCompaction", color + "CSClusterClear",
                                                   color + "CSStatisticsDispatchCount", color + "CSCulsterBatch",
                                                   color + "CSClusterBatchCompaction"}));
    const auto args = Args();
    EXPECT_EQ(args[1], 2u);  // clusters 4 and 6
    EXPECT_EQ(args[6], 2u);  // clusters 5 and 7
    // The visible list is divided by the batch offsets, 0 and 4 here. Each batch has two survivors
    // at the start of its range, so entries 0 and 1 belong to the first batch and 4 and 5 to the
    // second. The entries between hold nothing to check.
    std::vector<int32_t> ordered(8);
    Clusters::Instance().context->buffers->batchVisibleClusters->GetData(ordered);
    EXPECT_EQ(std::vector<int32_t>(ordered.begin(), ordered.begin() + 2), (std::vector<int32_t>{4, 6}));
    EXPECT_EQ(std::vector<int32_t>(ordered.begin() + 4, ordered.begin() + 6), (std::vector<int32_t>{5, 7}));
    // The next camera culls again; turned around it sees nothing.
    Zemble::FrameLog::instance().Clear();
    // A yaw of -90 looks along -x from x = -5, with the whole row behind the camera. A count of 0
    // also shows that the previous camera's result was not used again.
    Look(-5, -90);
    DrawCamera();
    EXPECT_EQ(Args()[1], 0u);
    // Triangle culling adds its kernels to the camera's culling and batches triangles.
    Zemble::FrameLog::instance().Clear();
    setting->useTriangleCulling = true;
    // With early Z off there is no depth pass, so the list holds three culling kernels and the
    // four of the colour pass.
    setting->earlyZ.useEarlyZ = false;
    Look(35, 90);
    DrawCamera();
    EXPECT_EQ(Kernels(), (std::vector<std::string>{cull + "CSCulsterGPUCulling", cull + "CSStatisticsTraingleDispatchCount",
                                                   cull + "CSTriangleGPUCulling", color + "CSClusterClear",
                                                   color + "CSStatisticsTraingleDispatchCount", color + "CSTriangleBatch",
                                                   color + "CSTriangleRender"}));
}

// Triangle culling tests each triangle's box against the Hi-Z pyramid too: behind a depth
// between the cluster box's front and its triangles, the cluster survives and its triangles
// do not.
TEST_F(ClustersTest, TriangleCullingKeepsOnlyTrianglesInFrontOfTheHizPyramid) {
    auto data = MakeData(1, 1, shader.get());  // one unit box at the origin, its triangles at the centre
    data->Enable();
    Clusters::Instance().SetData(data.get());
    setting->useTriangleCulling = true;
    auto* culling = Zemble::Object::Create<CullingSetting>();
    culling->hiz.useHiz = true;
    context->cullingSetting = culling;
    Look(-5, 90);
    const Zemble::Matrix4x4 vp = CameraUtility::GetViewProjectionMatrix(*camera);
    // Maps a world point to the 0 to 1 depth used by the pyramid: the divide by w gives -1 to 1,
    // which is then halved and shifted. Nearer points get smaller values, as the assertion on
    // front and centre confirms.
    auto depthAt = [&](const Vector3& p) {
        const Zemble::Vector4 clip = vp * Zemble::Vector4(p.x, p.y, p.z, 1);
        return clip.z / clip.w * 0.5f + 0.5f;
    };
    const float front = depthAt(Vector3(-0.5f, 0, 0)), centre = depthAt(Vector3(0, 0, 0));
    ASSERT_LT(front, centre);
    auto* hiz = Zemble::Object::Create<Zemble::RenderTexture>(8, 4, 0, Zemble::RenderTextureFormat::RFloat);
    hiz->Create();
    // The pyramid is put into the context directly, without being generated from a depth map. It
    // needs the view projection it belongs to, and using the camera's own makes its depths
    // comparable with those from depthAt.
    context->hiZTexture = hiz;
    context->hiZViewProjection = vp;
    // Fills the pyramid with a single depth, so the outcome does not depend on which texels a box
    // covers. Each call is a camera of its own, with the flags cleared and the culling run again.
    auto visible = [&](float pyramidDepth) {
        hiz->FillSlice(Zemble::Color(pyramidDepth, 0, 0, 0), 0, 0);
        context->calculatedFlags = CameraCalcedFlag::None;
        DrawCamera();
        // Slot 0 of the counters: the clusters the triangle pass ran over; then the batch's
        // surviving triangles.
        std::vector<uint32_t> counters(2), triangles(5);
        Clusters::Instance().context->buffers->counterBuffer->GetData(counters);
        Clusters::Instance().context->buffers->triangleDrawArgsBuffer->GetData(triangles);
        return std::pair<uint32_t, uint32_t>(counters[0], triangles[1]);
    };
    EXPECT_EQ(visible(1.0f), (std::pair<uint32_t, uint32_t>(1u, 64u))) << "nothing in front: the cluster and its 64 triangles";
    // The box's front face is nearer than this depth, so the cluster passes. Its triangles lie at
    // the box centre, which is farther away, so all 64 are dropped.
    EXPECT_EQ(visible((front + centre) * 0.5f), (std::pair<uint32_t, uint32_t>(1u, 0u))) << "the cluster survives, its triangles do not";
    EXPECT_EQ(visible(front * 0.5f), (std::pair<uint32_t, uint32_t>(0u, 0u))) << "the whole cluster hidden";
    // The context is cleared before the two objects are destroyed, so it is not left pointing at
    // them.
    context->hiZTexture = nullptr;
    context->cullingSetting = nullptr;
    Zemble::Object::DestroyImmediate(hiz);
    Zemble::Object::DestroyImmediate(culling);
}

TEST_F(ClustersTest, DrawsFollowBatchRulesOffsetsAndMirroring) {
    // Six clusters in three batches, two to a batch. The first is mirrored, the second is
    // alpha-tested and light-mapped, and the third is plain and serves as the reference for the
    // first.
    auto data = MakeData(6, 3, shader.get());
    data->clusterBatchList[1].renderQueue = ClusterBatchItemData::kAlphaTestQueue;
    data->clusterBatchList[0].oddNegativeScaling = true;
    data->clusterBatchList[0].materialStateNames = {"_CullMode"};
    data->clusterBatchList[0].materialStateList = {2};
    data->clusterBatchList[2].materialStateNames = {"_CullMode"};
    data->clusterBatchList[2].materialStateList = {2};
    data->clusterBatchList[1].isLightmapOn = true;
    data->Enable();
    Clusters::Instance().SetData(data.get());
    setting->earlyZ.useEarlyZ = true;
    Look(-5, 90);
    DrawCamera();
    auto* binder = Clusters::Instance().context->materialBinder.get();
    // Both batches ask for cull mode 2. Mirroring by an odd number of negative scales reverses the
    // triangle winding, so the mirrored batch's mode is switched to 1 while the plain one keeps 2.
    EXPECT_EQ(binder->GetMaterial(0)->GetFloat("_CullMode"), 1.0f);
    EXPECT_EQ(binder->GetMaterial(2)->GetFloat("_CullMode"), 2.0f);
    auto depthDraws = Zemble::FrameLog::instance().Filter("CSCulster DepthPass(GPUDriven)", Zemble::CommandOp::DrawMeshInstancedIndirect);
    auto colorDraws = Zemble::FrameLog::instance().Filter("CSCulster(GPUDriven)", Zemble::CommandOp::DrawMeshInstancedIndirect);
    EXPECT_EQ(depthDraws.size(), 2u);  // the alpha-tested batch is left out
    EXPECT_EQ(colorDraws.size(), 3u);
    std::vector<std::string> offsets;
    // The prefix is 26 characters long, so substr(26) leaves the bare number. There are three
    // offsets for two depth draws, because the left-out batch still has its offset set.
    for (auto* e : Zemble::FrameLog::instance().Filter("CSCulster DepthPass(GPUDriven)", Zemble::CommandOp::SetGlobal))
        for (const std::string& v : e->values)
            if (v.rfind("_ClusterDataIndicesOffset=", 0) == 0) offsets.push_back(v.substr(26));
    EXPECT_EQ(offsets, (std::vector<std::string>{"0", "2", "4"}));  // the third batch's offset counts the skipped one
    EXPECT_FALSE(Zemble::FrameLog::instance().Filter("CSCulster(GPUDriven)", Zemble::CommandOp::SetGlobal).empty());
    // The light-mapped middle batch turns "LIGHTMAP_ON" on only with a light-map array to
    // sample; the pass leaves it off behind it.
    auto lightmapSwitches = [] {
        // Writes the colour pass as a string with "+" where the keyword goes on and "-" where it
        // goes off. The depth pass logs under another buffer name and is passed over.
        std::string switches;
        for (const auto& e : Zemble::FrameLog::instance().current()) {
            if (e.buffer != "CSCulster(GPUDriven)") continue;
            const bool on = e.op == Zemble::CommandOp::EnableShaderKeyword, off = e.op == Zemble::CommandOp::DisableShaderKeyword;
            if ((on || off) && e.Describe().find("LIGHTMAP_ON") != std::string::npos) switches += on ? "+" : "-";
        }
        return switches;
    };
    EXPECT_EQ(lightmapSwitches(), "----") << "no light-map array: never on";
    auto data2 = MakeData(6, 3, shader.get());
    data2->clusterBatchList[1].isLightmapOn = true;
    Zemble::Ref<Zemble::Texture2D> map(Zemble::Object::Create<Zemble::Texture2D>(4, 4));
    data2->lightmapAtlas = {map};
    data2->Enable();
    Clusters::Instance().SetData(data2.get());
    Zemble::FrameLog::instance().Clear();
    DrawCamera();
    // One mark for each of the three batches and a last one that turns the keyword off behind the
    // pass. The "+" is second because the light-mapped batch is the middle one.
    EXPECT_EQ(lightmapSwitches(), "-+--");
}

TEST_F(ClustersTest, OnlyMainAndSceneCamerasDrawAndValidDataIsNeeded) {
    auto bad = MakeData(2, 1, shader.get());
    // There is one batch, so batch 7 does not exist and the data is invalid. Without valid data
    // nothing may be dispatched, even for the main camera.
    bad->clusterDataCSList[1].batchIndex = 7;
    bad->Enable();
    Clusters::Instance().SetData(bad.get());
    DrawCamera();
    EXPECT_TRUE(Kernels().empty());
    auto data = MakeData(2, 1, shader.get());
    data->Enable();
    Clusters::Instance().SetData(data.get());
    context->isMainCamera = false;
    context->isUICamera = true;
    DrawCamera();
    context->isUICamera = false;
    context->isCGCamera = true;
    DrawCamera();
    // The log is not cleared between the two draws, so this one check covers the UI camera and the
    // CG camera together.
    EXPECT_TRUE(Kernels().empty());
}

TEST_F(ClustersTest, DisablingAComponentClearsOnlyItsOwnData) {
    auto first = MakeData(1, 1, shader.get()), second = MakeData(2, 1, shader.get());
    first->Enable();
    second->Enable();
    auto* a = Zemble::GameObject::Create("A");
    // The object is inactive while the component is added, so clusterData is already assigned when
    // the component is first enabled. The same is done for the second object.
    a->SetActive(false);
    a->AddComponent<SRPCluster>()->clusterData = first;
    auto* b = Zemble::GameObject::Create("B");
    b->SetActive(false);
    b->AddComponent<SRPCluster>()->clusterData = second;
    a->SetActive(true);
    frames.Step();
    b->SetActive(true);
    frames.Step();
    // The component enabled last supplies the data, replacing that of the first even though the
    // first is still active.
    EXPECT_EQ(Clusters::Instance().context->data.get(), second.get());
    a->SetActive(false);  // not the data in use: nothing changes
    EXPECT_EQ(Clusters::Instance().context->data.get(), second.get());
    b->SetActive(false);
    // Disabling the component whose data is in use leaves none; it does not bring back the data of
    // the other.
    EXPECT_FALSE(Clusters::Instance().context->data);
    Zemble::Object::DestroyImmediate(a);
    Zemble::Object::DestroyImmediate(b);
}

} // namespace
