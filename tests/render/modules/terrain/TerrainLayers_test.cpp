/*
 * Checks how a terrain layer is cut into patches, how each patch gets a mesh level and a shader
 * variant, and how the CPU, GPU and baked-mesh renderers turn that into draws. The fixture builds
 * one hilly terrain, one layer and one camera, and its tests change settings or camera before
 * running a renderer. RunCpu and RunGpu read the two paths' buffers back into the same Result
 * form, so the paths can be compared draw by draw. Draws are numbered as mesh index times 8 plus
 * variant throughout. GPU results and frame-log entries of draws are read after the render context
 * is submitted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/TerrainCollider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/terrain/PatchCullingJob.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainKernels.h"
#include "render/modules/terrain/TerrainLayerMeshRendererCPU.h"
#include "render/modules/terrain/TerrainLayerRendererCPU.h"
#include "render/modules/terrain/TerrainLayerRendererGPU.h"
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
using Zemble::Vector4;

namespace {

// Global state (device, system facts, frame log, pipeline singletons, mesh cache) is reset on both
// sides of a test or at its start, so tests do not depend on their order. The layer starts without
// a renderer: most tests build one on the stack and dispose of it themselves.
class LayerTest : public ::testing::Test {
protected:
    LayerTest() {
        Zemble::Application::SetIsPlaying(true);
        Zemble::GraphicsDevice::current().Reset();
        Zemble::SystemInfo::Reset();
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        // Resets come before the kernels are registered and before the asset and context are
        // created, so that nothing set up below is wiped again.
        PipelineReset::All();
        TerrainKernels::Register();
        TerrainMeshUtility::ClearCache();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        setting = Zemble::Object::Create<TerrainSetting>();
        // The compute shader is built with just the two kernel names the patch path uses, clear
        // and culling, in place of a loaded asset.
        setting->patch.cullingShader = Zemble::Object::Create<Zemble::ComputeShader>(
            std::string(TerrainKernels::kPatchShader), std::vector<std::string>{TerrainKernels::kPatchClear, TerrainKernels::kPatchCulling});
        setting->patch.shader = Zemble::Shader::Create("Zemble/Unlit");
        asset->terrainSetting = setting;
        Zemble::GraphicsSettings::SetRenderPipelineAsset(asset);
        context = std::make_unique<PipelineContext>(asset);
        context->terrainSetting = setting.get();
        context->renderContext = &renderContext;
        data = Zemble::ScriptableObject::Create<SRPTerrainData>();
        // Rolling hills: 65 samples over 1000 units, up to 200 units high.
        data->heightmap.heightmapResolution = 65;
        data->heightmap.heights.resize(65 * 65);
        // The sine and cosine term lies in 0..1, and dividing by 3 caps a sample at 1/3, which is
        // 200 units at a terrain height of 600. Samples are stored row by row with x running
        // fastest, so sample (10, 20) sits at 10 + 20 * 65 = 1310.
        for (int z = 0; z < 65; ++z)
            for (int x = 0; x < 65; ++x)
                data->heightmap.heights[size_t(x + z * 65)] = float(0.5 + 0.5 * std::sin(x * 0.3) * std::cos(z * 0.2)) / 3.0f;
        layerObject = Zemble::GameObject::Create("Terrain");
        data->terrainLayers.resize(1);
        data->terrainLayers[0].SetLayerObject(layerObject.get());
        data->terrainLayers[0].drawDrivenType = TerrainDrawDrivenType::GPUDriven;
        auto* go = Zemble::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Zemble::Camera>();
        // Far enough to reach across the 1000-unit terrain from the camera positions the tests
        // use, so patches drop out by direction rather than by distance.
        camera->farClipPlane = 3000;
        UseCamera(camera.get(), true);
    }
    ~LayerTest() override {
        // Released first, while the context, settings and data it was built from still exist. It
        // matters for a test that went through CreateRenderer.
        data->terrainLayers[0].ReleaseRenderer();
        context.reset();
        TerrainMeshUtility::ClearCache();
        Zemble::GraphicsSettings::Reset();
        PipelineReset::All();
        Zemble::SystemInfo::Reset();
        Zemble::GraphicsDevice::current().Reset();
    }
    // A camera is either the main or the scene camera here, never both. Clearing the flags keeps
    // values worked out for the previous camera from being taken for the new one.
    void UseCamera(Zemble::Camera* c, bool main) {
        context->camera = c;
        context->isMainCamera = main;
        context->isSceneCamera = !main;
        context->calculatedFlags = CameraCalcedFlag::None;
    }
    void Place(Zemble::Camera* c, Vector3 position, Vector3 euler) {
        c->transform()->SetPosition(position);
        c->transform()->SetEulerAngles(euler);
        // A move makes the camera values already worked out stale, so the flags are cleared here
        // too. They belong to the context, so this happens even when the moved camera is not the
        // one in use.
        context->calculatedFlags = CameraCalcedFlag::None;
    }
    void ThreeLods() {
        setting->patch.useMeshLod = true;
        // Entries are {level, cameraDistance, height}: going down the list, level and distance
        // must rise while height falls.
        setting->patch.patchMeshLods = {{0, 0, 50}, {1, 100, 20}, {2, 200, 0}};
    }
    TerrainLayer& layer() { return data->terrainLayers[0]; }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    // The context keeps a plain pointer to this object, so it is declared before the context and
    // is destroyed after it.
    Zemble::RenderContext renderContext;
    VeskRenderPipelineAsset* asset = nullptr;
    Zemble::Ref<TerrainSetting> setting;
    std::unique_ptr<PipelineContext> context;
    Zemble::Ref<SRPTerrainData> data;
    Zemble::Ref<Zemble::GameObject> layerObject;
    Zemble::Ref<Zemble::Camera> camera;
};

// Level n halves the 32 mesh segments n times, hence PatchMesh_32_16 and PatchMesh_32_8 for levels
// 1 and 2. The same renderer is rebuilt for each row, so a rejected list must also replace what an
// earlier accepted list left behind.
TEST_F(LayerTest, MeshLodTablesAcceptValidListsAndFallBackOnBadOnes) {
    TerrainLayerRenderer renderer(layer(), *data);
    ThreeLods();
    renderer.BuildMeshLods(*context);
    ASSERT_EQ(renderer.meshLodCount, 3);
    ASSERT_EQ(renderer.patchMeshes.size(), 3u);
    EXPECT_EQ(renderer.patchMeshes[1]->name(), "PatchMesh_32_16");
    EXPECT_EQ(renderer.patchMeshes[2]->name(), "PatchMesh_32_8");
    EXPECT_EQ(renderer.meshLodSettings[1].y, 100.0f);

    struct Row {
        std::vector<PatchMeshLod> lods;
        Zemble::Vector2Int patchSize;
        std::string message;
        // In order: height rising, level repeated, distance repeated, a negative level, and a
        // level above 5, at which 32 segments are already down to 1. An ordering error discards
        // the whole list, while a level that is too high drops only its own entry: the last row
        // keeps its first two levels, and the row before it has nothing left and falls back.
        int expectedCount;
    } rows[] = {
        {{{0, 0, 50}, {1, 100, 60}, {2, 200, 0}}, {32, 32}, "height必须从大到小", 1},
        {{{0, 0, 50}, {0, 100, 20}}, {32, 32}, "level必须从小到大", 1},
        {{{0, 0, 50}, {1, 0, 20}}, {32, 32}, "cameraDistance必须从小到大 ", 1},
        {{{-1, 0, 50}}, {32, 32}, "Patch LOD等级设置无效", 1},
        {{{6, 0, 50}}, {48, 40}, "该Lod值将不起作用, 6 5", 1},
        {{{0, 0, 50}, {1, 100, 20}, {6, 200, 0}}, {48, 40}, "该Lod值将不起作用, 6 5", 2},
    };
    for (const Row& r : rows) {
        log.Clear();
        setting->patch.patchMeshLods = r.lods;
        data->patchSize = r.patchSize;
        renderer.BuildMeshLods(*context);
        EXPECT_EQ(renderer.meshLodCount, r.expectedCount) << r.message;
        EXPECT_EQ(renderer.patchMeshes.size(), size_t(r.expectedCount)) << r.message;
        EXPECT_TRUE(log.Contains(r.message)) << r.message;
        // A count of 1 means the fallback here: one full-detail mesh and the same neutral values
        // in the whole settings table, not just in its first entry. The mesh name follows the
        // patch width, so the 48 x 40 row expects PatchMesh_48_32.
        if (r.expectedCount == 1) {
            for (const Vector4& v : renderer.meshLodSettings) {
                EXPECT_EQ(v.x, 0.0f);
                EXPECT_EQ(v.z, 2147483648.0f);
            }
            EXPECT_EQ(renderer.patchMeshes[0]->name(), "PatchMesh_" + std::to_string(r.patchSize.x) + "_32");
        }
    }
}

TEST_F(LayerTest, ShaderLodsAndKeywordMask) {
    TerrainLayerRenderer renderer(layer(), *data);
    setting->patch.useShaderLod = true;
    setting->patch.patchShaderLods = {{50, ShaderKeywordFlag(-1)}, {150, ShaderKeywordFlag::EnableNormalMap}};
    renderer.BuildShaderLods(*context);
    // Of the all-ones flag value only the low three bits are kept, giving 7, which leaves eight
    // possible variants. With shader levels switched off, every table entry goes to 7, so no
    // keyword is held back by distance.
    EXPECT_EQ(renderer.shaderLodSettings[0].y, 7.0f);
    EXPECT_EQ(renderer.shaderLodSettings[1].x, 150.0f);
    EXPECT_EQ(renderer.shaderLodSettings[1].y, 1.0f);
    setting->patch.useShaderLod = false;
    renderer.BuildShaderLods(*context);
    for (const Vector4& v : renderer.shaderLodSettings) EXPECT_EQ(v.y, 7.0f);

    data->terrainSplats.splatItemList.resize(1);
    data->terrainSplats.splatItemList[0].normalMap = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    // The returned array is dropped; the call is made for its effect on the splat state, after the
    // normal map is set and before the keyword mask is read.
    data->terrainSplats.GetSplatInfoArray();
    layer().maskTexture = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    // The normal map gives bit 1 and the mask texture bit 4, so the sum is 5 and bit 2 stays
    // clear.
    EXPECT_EQ(int(renderer.GetKeywordMask()), 5);
}

// The GPU renderer needs both compute support and the useGPUDriven setting; lacking either, a
// GPUDriven layer falls back to the CPU patch renderer. CPUDriven picks the baked-mesh renderer
// even when both are present, and None creates nothing.
TEST_F(LayerTest, RendererFollowsDrawTypeAndDeviceCapabilities) {
    struct Row {
        TerrainDrawDrivenType type;
        bool compute, useGPUDriven;
        const char* expected;
    } rows[] = {{TerrainDrawDrivenType::GPUDriven, true, true, "gpu"},  {TerrainDrawDrivenType::GPUDriven, true, false, "cpu"},
                {TerrainDrawDrivenType::GPUDriven, false, true, "cpu"}, {TerrainDrawDrivenType::CPUDriven, true, true, "mesh"},
                {TerrainDrawDrivenType::None, true, true, "none"}};
    for (const Row& r : rows) {
        Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
        facts.supportsComputeShaders = r.compute;
        Zemble::SystemInfo::SetFacts(facts);
        // Has to follow SetFacts and precede CreateRenderer, so that the choice is made from this
        // row's facts and not from those of the row before.
        SystemInfos::Reset();
        setting->patch.useGPUDriven = r.useGPUDriven;
        layer().drawDrivenType = r.type;
        layer().CreateRenderer(*data);
        TerrainLayerRenderer* made = layer().terrainRenderer.get();
        const char* kind = !made ? "none"
                           : dynamic_cast<TerrainLayerRendererGPU*>(made) ? "gpu"
                           : dynamic_cast<TerrainLayerRendererCPU*>(made) ? "cpu"
                                                                           : "mesh";
        EXPECT_STREQ(kind, r.expected);
        // A renderer is registered as a draw pass from its creation to its release. For None the
        // pointer is null and the count is 0 both times.
        EXPECT_EQ(Terrains::Instance().drawPasses.count(made), made ? 1u : 0u);
        layer().ReleaseRenderer();
        EXPECT_EQ(Terrains::Instance().drawPasses.count(made), 0u);
    }
}

TEST_F(LayerTest, GridsFollowTerrainAndPatchSize) {
    struct Row {
        Vector3 size;
        int columns, patches;
        Zemble::Vector2 patch31;
    } rows[] = {{{1000, 600, 1000}, 31, 961, {0, 32}}, {{1000, 600, 500}, 31, 465, {0, 32}}};
    for (const Row& r : rows) {
        data->terrainSize = r.size;
        TerrainLayerRendererCPU renderer(layer(), *data);
        renderer.BuildGrid(*context);
        EXPECT_EQ(renderer.patchCount(), r.patches);
        // Patches run along x first: number 30 ends the first row at 30 * 32 = 960, and number 31
        // starts the second row at (0, 32).
        EXPECT_EQ(renderer.patchPositions[30].x, 960.0f);
        EXPECT_EQ(renderer.patchPositions[31].x, r.patch31.x);
        EXPECT_EQ(renderer.patchPositions[31].y, r.patch31.y);
        // The height range takes the four corners only.
        const Zemble::Vector2 at = renderer.patchPositions[40];
        const float corners[] = {data->GetHeight(at.x, at.y, false), data->GetHeight(at.x + 32, at.y + 32, false),
                                 data->GetHeight(at.x, at.y + 32, false), data->GetHeight(at.x + 32, at.y, false)};
        EXPECT_EQ(renderer.patchHeightRanges[40].x, *std::min_element(corners, corners + 4));
        EXPECT_EQ(renderer.patchHeightRanges[40].y, *std::max_element(corners, corners + 4));
        renderer.Release();
    }
}

// One level comes from the distance and one from the height range, and the result is the smallest
// table level not below their mean. At distance 250 and range 60 the distance gives 2 and the
// height 0, so the mean is 1 and level 1 is taken; with range 10 both give 2. Level and index
// agree because this table's levels equal its positions.
TEST(PatchLods, SelectMeshLodTakesTheSmallestLevelNotBelowTheMean) {
    const Vector4 table[] = {{0, 0, 50, 0}, {1, 100, 20, 0}, {2, 200, 0, 0}};
    struct Row {
        float distance, range;
        int level;
    } rows[] = {{150, 30, 1}, {250, 60, 1}, {250, 10, 2}, {0, 100, 0}};
    for (const Row& r : rows) {
        int32_t level = -1, index = -1;
        PatchCullingJob::SelectMeshLod(table, 3, r.distance, r.range, level, index);
        EXPECT_EQ(level, r.level) << r.distance << " " << r.range;
        EXPECT_EQ(index, r.level);
    }
    const Vector4 fallback[] = {{0, 0, 2147483648.0f, 0}};
    int32_t level = -1, index = -1;
    PatchCullingJob::SelectMeshLod(fallback, 1, 500, 80, level, index);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(index, 0);
    // The first entry's distance of 999 plays no part: entry 0 applies until a later threshold is
    // reached. Thresholds are inclusive, so exactly 100 already selects entry 1.
    const Vector4 shader[] = {{999, 7, 0, 0}, {100, 3, 0, 0}, {200, 1, 0, 0}};
    EXPECT_EQ(PatchCullingJob::SelectShaderLod(shader, 50), 0);
    EXPECT_EQ(PatchCullingJob::SelectShaderLod(shader, 100), 1);
    EXPECT_EQ(PatchCullingJob::SelectShaderLod(shader, 250), 2);
}

// The CPU path's draws as (draw -> sorted ids) and (patch -> level of visible patches).
struct Result {
    // Keyed by draw number, mesh index * 8 + variant.
    std::map<int, std::vector<int>> draws;
    // Holds only patches that were drawn; the level of a culled patch has to be read from the
    // renderer itself.
    std::map<int, int> levels;
};

// Runs one camera through the CPU renderer and unpacks its lists. The ids are deliberately left in
// the order found, so that a caller can check that they ascend. A draw without instances gets no
// entry in the map.
Result RunCpu(TerrainLayerRendererCPU& r, PipelineContext& context) {
    r.BeginCamera(context);
    r.Draw(context);
    Result out;
    for (int g = 0; g < int(r.patchMeshes.size()) * 8; ++g) {
        // A draw has five argument words, and the second is its instance count.
        const int h = int(r.drawArgs[5 * g + 1]);
        for (int n = 0; n < h; ++n) {
            // Ids are packed four to an element, and each draw owns 1024 elements. The sixth id (n
            // = 5) of draw 8 is therefore component 1 of element 8193. Levels are packed the same
            // way but by patch: patch 10 is component 2 of element 2.
            const int p = r.drawPatchIds[g * 1024 + n / 4][n % 4];
            out.draws[g].push_back(p);
            out.levels[p] = r.patchLevels[p / 4][p % 4];
        }
    }
    return out;
}

Result RunGpu(TerrainLayerRendererGPU& r, PipelineContext& context, Zemble::RenderContext& rc) {
    r.Draw(context);
    // Drawing only records commands; the buffers hold this camera's results once the context has
    // been submitted, so the reads must stay below this line.
    rc.Submit();
    // 40 words per mesh are 8 variants of 5 argument words. Each draw has room for the full patch
    // count, so its ids start at g * patchCount, unlike the fixed 1024-element stride of the CPU
    // path.
    std::vector<uint32_t> args(size_t(r.patchMeshes.size()) * 40), ids(size_t(r.patchMeshes.size()) * 8 * size_t(r.patchCount()));
    std::vector<int32_t> levels(size_t(r.patchCount()));
    r.drawArgs->GetData(args);
    r.idsBuffer->GetData(ids);
    r.levelsBuffer->GetData(levels);
    Result out;
    for (int g = 0; g < int(r.patchMeshes.size()) * 8; ++g) {
        for (uint32_t n = 0; n < args[size_t(5 * g + 1)]; ++n) {
            const int p = int(ids[size_t(g * r.patchCount()) + n]);
            out.draws[g].push_back(p);
            out.levels[p] = levels[size_t(p)];
        }
        // No order is assumed for ids written on the GPU, so they are sorted before comparison.
        // Indexing the map here also creates an entry for a draw without instances, which the CPU
        // result does not have.
        std::sort(out.draws[g].begin(), out.draws[g].end());
    }
    return out;
}

TEST_F(LayerTest, CpuPathListsVisiblePatchesInAscendingOrderAndKeepsCulledLevels) {
    ThreeLods();
    TerrainLayerRendererCPU renderer(layer(), *data);
    Place(camera.get(), Vector3(500, 400, -200), Vector3(40, 0, 0));
    Result first = RunCpu(renderer, *context);
    ASSERT_FALSE(first.draws.empty());
    size_t visible = 0;
    for (auto& [g, ids] : first.draws) {
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << g;
        EXPECT_EQ(g % 8, 0);  // no normal, mask or hole maps: variant 0
        visible += ids.size();
    }
    EXPECT_LT(visible, 961u);
    // Look away: nothing is drawn, and the levels stay those of the last time they were seen.
    const auto levelsBefore = first.levels;
    // Same position, but turned round and tilted up, so the whole terrain lies behind the view.
    Place(camera.get(), Vector3(500, 400, -200), Vector3(-60, 180, 0));
    Result second = RunCpu(renderer, *context);
    EXPECT_TRUE(second.draws.empty());
    // Read from the renderer, because the second Result has no visible patches and so no levels.
    for (auto [p, level] : levelsBefore) EXPECT_EQ(renderer.patchLevels[p / 4][p % 4], level);
    renderContext.Submit();
    auto draws = Zemble::FrameLog::instance().Filter("TerrainLayer", Zemble::CommandOp::DrawMeshInstanced);
    EXPECT_FALSE(draws.empty());
}

// The CPU and GPU culling are separate implementations of the same selection, so a change to one
// must be made in the other to keep this passing. The same two renderers serve all cameras, which
// also covers lists left over from the previous camera.
TEST_F(LayerTest, GpuPathMatchesTheCpuPathOverCameras) {
    ThreeLods();
    data->terrainSplats.splatItemList.resize(1);
    data->terrainSplats.splatItemList[0].normalMap = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    data->terrainSplats.GetSplatInfoArray();
    setting->patch.useShaderLod = true;
    // Patches nearer than 300 may use the normal map's variant, and those beyond have no keywords,
    // so draws can fall into more than one variant.
    setting->patch.patchShaderLods = {{0, ShaderKeywordFlag(7)}, {300, ShaderKeywordFlag::None}, {600, ShaderKeywordFlag::None}};
    TerrainLayerRendererCPU cpu(layer(), *data);
    TerrainLayerRendererGPU gpu(layer(), *data);
    struct Row {
        Vector3 position, euler;
    } rows[] = {{{500, 400, -200}, {40, 0, 0}}, {{100, 150, 100}, {20, 45, 0}}, {{900, 80, 500}, {10, 270, 0}},
                {{500, 1500, 500}, {90, 0, 0}}, {{-500, 100, -500}, {0, 225, 0}}};
    for (const Row& r : rows) {
        Place(camera.get(), r.position, r.euler);
        Result c = RunCpu(cpu, *context);
        Result g = RunGpu(gpu, *context, renderContext);
        // Both list empty draws the same way: compare the non-empty ones.
        std::erase_if(g.draws, [](auto& kv) { return kv.second.empty(); });
        EXPECT_EQ(c.draws, g.draws) << r.position.x << "," << r.position.z;
        EXPECT_EQ(c.levels, g.levels) << r.position.x << "," << r.position.z;
        // The last camera stands outside the terrain and faces away from it, so it may draw
        // nothing. The added 1 lets that row pass, while the others must draw something.
        EXPECT_GT(c.draws.size() + (r.position.x < 0 ? 1 : 0), 0u);
    }
    cpu.Dispose();
    gpu.Dispose();
}

// Two mesh levels times eight variants make 16 draws, each with 5 words of 4 bytes, or 20 bytes of
// arguments. They are recorded even for variants that end up with no patches, because the instance
// counts are decided on the GPU.
TEST_F(LayerTest, GpuPathRecordsSixteenDrawsAndDispatchesSixteenGroups) {
    setting->patch.useMeshLod = true;
    setting->patch.patchMeshLods = {{0, 0, 50}, {1, 100, 20}};
    TerrainLayerRendererGPU gpu(layer(), *data);
    Place(camera.get(), Vector3(500, 400, -200), Vector3(40, 0, 0));
    gpu.Draw(*context);
    renderContext.Submit();
    EXPECT_EQ(gpu.drawArgs->bytes().size(), 16u * 20u);
    auto draws = Zemble::FrameLog::instance().Filter("TerrainLayer(GPUDriven)", Zemble::CommandOp::DrawMeshInstancedIndirect);
    ASSERT_EQ(draws.size(), 16u);
    std::vector<std::string> offsets;
    for (auto* e : Zemble::FrameLog::instance().Filter("TerrainLayer(GPUDriven)", Zemble::CommandOp::SetGlobal))
        for (const std::string& v : e->values)
            if (v.rfind("terrain_PatchIdOffset=", 0) == 0) offsets.push_back(v.substr(22));
    ASSERT_EQ(offsets.size(), 16u);
    // Each draw's ids start at its number * 961. The first draw recorded is number 7, level 0 with
    // variant 7, and the last is number 8, level 1 with variant 0.
    EXPECT_EQ(offsets.front(), std::to_string(7 * 961));
    EXPECT_EQ(offsets.back(), std::to_string(8 * 961));
    bool sawCulling = false;
    for (auto* e : Zemble::FrameLog::instance().Filter("TerrainLayer(GPUDriven)", Zemble::CommandOp::DispatchCompute)) {
        // The clear kernel is dispatched under the same pass name and has its own group count, so
        // it is skipped. The flag below makes sure that a culling dispatch was found at all.
        if (e->passName != TerrainKernels::kPatchCulling) continue;
        sawCulling = true;
        // 961 is one more than 15 * 64, so at 64 patches a group the last patch needs a sixteenth
        // group.
        EXPECT_NE(std::find(e->values.begin(), e->values.end(), "groups=16x1x1"), e->values.end()) << e->Describe();
    }
    EXPECT_TRUE(sawCulling);
    gpu.Dispose();
}

// The main camera sees the terrain and the scene camera looks away from it, so an empty or
// non-empty result tells which one did the culling. While playing it is the main camera; otherwise
// the scene camera uses its own view.
TEST_F(LayerTest, SceneCameraCullsWithTheMainCameraWhilePlaying) {
    auto* sceneGo = Zemble::GameObject::Create("SceneCamera");
    auto* sceneCamera = sceneGo->AddComponent<Zemble::Camera>();
    Place(camera.get(), Vector3(500, 400, -200), Vector3(40, 0, 0));
    Place(sceneCamera, Vector3(500, 400, -200), Vector3(-60, 180, 0));
    TerrainLayerRendererCPU cpu(layer(), *data);
    UseCamera(sceneCamera, false);
    EXPECT_FALSE(RunCpu(cpu, *context).draws.empty());
    Zemble::Application::SetIsPlaying(false);
    EXPECT_TRUE(RunCpu(cpu, *context).draws.empty());
    Zemble::Application::SetIsPlaying(true);
    cpu.Dispose();
    Zemble::Object::DestroyImmediate(sceneGo);
}

// Both problems recur with every camera and would flood the log, so one message is expected. They
// end differently: a grid that is too large draws nothing, while a short bake list only turns the
// bake data off.
TEST_F(LayerTest, OversizedGridsAndShortBakeListsAreRefusedWithOneError) {
    data->terrainSize = Vector3(4000, 600, 4000);  // 125 x 125 patches
    TerrainLayerRendererCPU big(layer(), *data);
    big.BeginCamera(*context);
    big.Draw(*context);
    // A second camera on the same renderer must not report the error again.
    big.BeginCamera(*context);
    EXPECT_EQ(log.Count("more than the CPU path draws"), 1);
    EXPECT_TRUE(Zemble::FrameLog::instance().Filter("TerrainLayer", Zemble::CommandOp::DrawMeshInstanced).empty());
    big.Dispose();

    data->terrainSize = Vector3(1000, 600, 1000);
    setting->patch.useBakeInfoInMobile = true;
    TerrainLayerRendererCPU baked(layer(), *data);
    baked.BeginCamera(*context);
    // The data has no bake entries, while the restored terrain size gives 31 * 31 = 961 patches.
    EXPECT_EQ(log.Count("bake entries for 961 patches"), 1);
    EXPECT_FALSE(baked.usesBakeInfo());
    baked.Draw(*context);
    baked.Dispose();
}

// Two terrains of different resolution are set up from one shared resource. If the renderers used
// that resource directly, the second would overwrite the first one's heights, so each must hold
// its own instance.
TEST_F(LayerTest, EachColliderGetsItsOwnTerrainDataAndMeetsTheHeights) {
    auto* shipped = Zemble::Object::Create<Zemble::TerrainData>();
    Zemble::Resources::Add(TerrainLayerRenderer::kTerrainEditResource, shipped);
    auto otherData = Zemble::ScriptableObject::Create<SRPTerrainData>();
    otherData->heightmap.heightmapResolution = 3;
    otherData->heightmap.heights = std::vector<float>(9, 1.0f);  // flat at the full 600
    auto* otherObject = Zemble::GameObject::Create("Other");
    otherObject->transform()->SetPosition(Vector3(0, 0, 2000));
    otherData->terrainLayers.resize(1);
    otherData->terrainLayers[0].SetLayerObject(otherObject);
    TerrainLayerRendererCPU a(layer(), *data), b(otherData->terrainLayers[0], *otherData);
    a.UpdateCollider(nullptr);
    b.UpdateCollider(nullptr);
    ASSERT_TRUE(a.colliderData && b.colliderData);
    EXPECT_NE(a.colliderData.get(), b.colliderData.get());
    EXPECT_NE(a.colliderData.get(), shipped);
    EXPECT_EQ(a.colliderData->heightmapResolution(), 65);
    EXPECT_EQ(b.colliderData->heightmapResolution(), 3);
    // The raycasts come after a stepped frame, so that the new colliders are in place when they
    // are queried.
    frames.Step();
    Zemble::RaycastHit hits[8];
    // The other terrain begins at z = 2000, beyond the first one's end at 1000, so this ray can
    // meet only the flat one and exactly one hit is expected, at 1.0 * 600.
    const int n = Zemble::Physics::RaycastNonAlloc(Zemble::Ray(Vector3(500, 2000, 2500), Vector3(0, -1, 0)), hits, 5000);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(hits[0].point.y, 600.0f, 1e-2);
    // 65 samples span 64 intervals, so this point, (156.25, 312.5), lies exactly on sample (10,
    // 20) and its height needs no interpolation.
    const Vector3 at(data->terrainSize.x * 10 / 64, 0, data->terrainSize.z * 20 / 64);
    Zemble::RaycastHit hit;
    ASSERT_TRUE(Zemble::Physics::Raycast(Zemble::Ray(at + Vector3(0, 1000, 0), Vector3(0, -1, 0)), hit, 5000));
    EXPECT_NEAR(hit.point.y, data->heightmap.GetSample(10, 20) * 600.0f, 1e-2);
    a.Dispose();
    b.Dispose();
    EXPECT_FALSE(a.colliderData);
    // The fixture does not clear the resource table, so the entry must be taken out here or later
    // tests would find it.
    Zemble::Resources::Remove(TerrainLayerRenderer::kTerrainEditResource);
    Zemble::Object::DestroyImmediate(otherObject);
}

TEST_F(LayerTest, BakedMeshLayerDrawsItsMeshAndGivesTheMaskBack) {
    auto* filter = layerObject->AddComponent<Zemble::MeshFilter>();
    filter->sharedMesh = TerrainMeshUtility::GetPatchMesh(8, 2, false);
    auto* renderer = layerObject->AddComponent<Zemble::MeshRenderer>();
    renderer->renderingLayerMask = 5;
    TerrainLayerMeshRendererCPU mesh(layer(), *data);
    mesh.Draw(*context);
    // The second draw finds the mask already at 0 and must not save that over the 5, or Dispose
    // would give back the wrong value.
    mesh.Draw(*context);
    EXPECT_EQ(renderer->renderingLayerMask, 0u);
    EXPECT_EQ(mesh.savedRenderingLayerMask, 5u);
    EXPECT_TRUE(layerObject->GetComponent<Zemble::MeshCollider>());
    renderContext.Submit();
    EXPECT_EQ(Zemble::FrameLog::instance().Filter("TerrainLayer", Zemble::CommandOp::DrawMesh).size(), 2u);
    mesh.Dispose();
    EXPECT_EQ(renderer->renderingLayerMask, 5u);
}

} // namespace

// Compares ExecuteBatch with Execute run patch by patch on equal input, which holds the batched
// code to the exact results of the single one, including the entries of culled patches.
TEST(PatchCullingJobs, ABatchGradesEachPatchAsOnItsOwnAndReportsShortListsTheSameWay) {
    using Zemble::Vector2, Zemble::Vector3, Zemble::Vector4;
    constexpr int kPatches = 150;
    const std::vector<Vector4> planes = {Vector4(0.8f, 0, 0.6f, 100), Vector4(-0.8f, 0, 0.6f, 300), Vector4(0, 0.9f, 0.44f, 80),
                                         Vector4(0, -0.9f, 0.44f, 80), Vector4(0, 0, 1, 10),         Vector4(0, 0, -1, 100)};
    const std::vector<Vector4> lods = {Vector4(0, 0, 50, 0), Vector4(1, 60, 20, 0), Vector4(2, 120, 0, 0)};
    const std::vector<Vector4> shaderLods = {Vector4(0, 7, 0, 0), Vector4(80, 3, 0, 0), Vector4(160, 0, 0, 0)};
    std::vector<Vector2> positions, ranges;
    std::vector<PatchBakeInfo> bake;
    for (int p = 0; p < kPatches; ++p) {
        // A grid of 15 columns and 10 rows, 16 units apart and starting at x = -60. The differing
        // moduli below vary the lowest height and the height span independently of the position.
        positions.emplace_back(float(16 * (p % 15)) - 60, float(16 * (p / 15)));
        ranges.emplace_back(float(p % 7), float(p % 7 + p % 31));
        bake.push_back(PatchBakeInfo{p % 8, Vector2(float(p % 5), float(p % 5 + p % 23))});
    }
    // Damaged heights: NaN passes the plane test and matches no level.
    ranges[7].x = bake[7].heightOS.y = std::numeric_limits<float>::quiet_NaN();
    positions[9].x = std::numeric_limits<float>::infinity();
    // Builds a fresh job on each call, so the two runs never write to the same output. The outputs
    // argument sets the length of the result list separately from the number of patches.
    const auto makeJob = [&](int32_t useBake, int outputs, int32_t lodCount = 3) {
        PatchCullingJob job;
        job.cameraPosition = Vector3(40, 30, -20);
        job.patchSize = Vector4(16, 16, 0, 0);
        job.terrainPosition = Vector3(5, -3, 2);
        job.useBakeInfo = useBake;
        job.meshLodCount = lodCount;
        job.keywordMask = 5;
        job.frustumPlanes = Zemble::NativeArray<Vector4>(std::span<const Vector4>(planes), Zemble::Allocator::Persistent);
        job.patchPositions = Zemble::NativeArray<Vector2>(std::span<const Vector2>(positions), Zemble::Allocator::Persistent);
        job.patchHeightRanges = Zemble::NativeArray<Vector2>(std::span<const Vector2>(ranges), Zemble::Allocator::Persistent);
        job.bakeInfos = Zemble::NativeArray<PatchBakeInfo>(std::span<const PatchBakeInfo>(bake), Zemble::Allocator::Persistent);
        job.meshLodTable = Zemble::NativeArray<Vector4>(std::span<const Vector4>(lods), Zemble::Allocator::Persistent);
        job.shaderLodTable = Zemble::NativeArray<Vector4>(std::span<const Vector4>(shaderLods), Zemble::Allocator::Persistent);
        job.visiblePatches = Zemble::NativeArray<VisiblePatch>(outputs, Zemble::Allocator::Persistent);
        return job;
    };
    for (int32_t useBake : {0, 1}) {
        // No levels, one, all, and a count past the table's end (the table bounds it).
        for (int32_t lodCount : {0, 1, 3, 5}) {
            PatchCullingJob single = makeJob(useBake, kPatches, lodCount), batched = makeJob(useBake, kPatches, lodCount);
            for (int p = 0; p < kPatches; ++p) single.Execute(p);
            // Batches of uneven lengths, one starting mid-block.
            batched.ExecuteBatch(0, 64), batched.ExecuteBatch(64, 67), batched.ExecuteBatch(67, kPatches);
            int visible = 0;
            std::set<int32_t> levels;
            for (int p = 0; p < kPatches; ++p) {
                const VisiblePatch a = single.visiblePatches[p], b = batched.visiblePatches[p];
                EXPECT_EQ(std::tie(a.patchIndex, a.drawIndex, a.level), std::tie(b.patchIndex, b.drawIndex, b.level))
                    << useBake << " " << lodCount << " " << p;
                // A negative patchIndex marks a culled patch, so the comparison yields 1 for a
                // visible one.
                visible += a.patchIndex >= 0;
                // Dividing by 8 removes the variant from the draw number and leaves the mesh
                // index.
                if (a.patchIndex >= 0) levels.insert(a.drawIndex / 8);
            }
            // Both outcomes occur, and with all levels each of them, so the comparison shows something.
            EXPECT_GT(visible, 0);
            EXPECT_LT(visible, kPatches);
            if (lodCount == 3) { EXPECT_EQ(levels.size(), 3u); }
        }
        // Too few outputs: the same error as patch by patch, after the patches that fit.
        PatchCullingJob single = makeJob(useBake, kPatches);
        for (int p = 0; p < kPatches; ++p) single.Execute(p);
        PatchCullingJob shortList = makeJob(useBake, 40);
        // The batch reaches to 64 but only 40 outputs exist. Patches 32 to 39 must have been
        // written by the time it throws, which the next line checks.
        EXPECT_THROW(shortList.ExecuteBatch(32, 64), Zemble::IndexOutOfRangeException);
        for (int p = 32; p < 40; ++p) EXPECT_EQ(shortList.visiblePatches[p].drawIndex, single.visiblePatches[p].drawIndex) << p;
    }
}
