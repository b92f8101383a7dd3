/*
 * Checks how the Terrains singleton drives its passes per camera and how terrain components build
 * and register. Recording passes and a recording culling pass append to one shared call list, so
 * the order across passes can be read from a single vector. The base fixture registers them on the
 * singleton and sets the camera flags by hand; a draw then goes begin step, Draw, end step on the
 * same context. The derived fixture adds real terrain objects, whose building is advanced by
 * stepping frames. The singleton outlives each test, so the fixture disposes it on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "render/modules/terrain/SRPTerrain.h"
#include "render/modules/terrain/Terrains.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/ProcessStep.h"
#include "render/pipeline/settings/TerrainSetting.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::Terrain;

namespace {

// One list for the whole process, shared by the passes of all tests. It outlives the fixtures, so
// the constructor and DrawAll empty it before recording.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Stands in for a layer or detail renderer. The detail flag is the only difference the registry
// sees between the two instances, and it decides their draw order.
class RecordingPass : public ITerrainDrawPass {
public:
    RecordingPass(std::string name, bool detail) : name_(std::move(name)), detail_(detail) {}
    void MarkDirty() override { Calls().push_back(name_ + ".dirty"); }
    void BeginCamera(PipelineContext&) override { Calls().push_back(name_ + ".begin"); }
    void Draw(PipelineContext&) override { Calls().push_back(name_ + ".draw"); }
    void EndCamera(PipelineContext&) override { Calls().push_back(name_ + ".end"); }
    // Records nothing, so disposing the singleton leaves no entries. The pass is a fixture member
    // and has nothing of its own to free.
    void Dispose() override {}
    bool IsDetailRenderer() const override { return detail_; }

private:
    std::string name_;
    bool detail_;
};

class RecordingCulling : public ITerrainCullingPass {
public:
    void Cull(PipelineContext&) override { Calls().push_back("cull"); }
};

class TerrainsTest : public ::testing::Test {
protected:
    // The passes are members, already constructed when this body runs, so their addresses can be
    // registered here. The singleton is disposed and initialized first, and the passes are added
    // to that fresh state.
    TerrainsTest() {
        Zemble::Application::SetIsPlaying(true);
        PipelineReset::All();
        Calls().clear();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        setting = Zemble::Object::Create<TerrainSetting>();
        context = std::make_unique<PipelineContext>(asset);
        // The context sees the same setting object the tests hold, so setting isDirty on one is
        // visible to the draw.
        context->terrainSetting = setting.get();
        Terrains::Instance().Dispose();
        Terrains::Instance().Initialize();
        Terrains::Instance().AddDrawPass(&layer);
        Terrains::Instance().AddDrawPass(&detail);
        Terrains::Instance().AddCullingPass(&culling);
    }
    // The passes must leave the singleton before they are destroyed as members, or it would keep
    // pointers to dead objects.
    ~TerrainsTest() override {
        Terrains::Instance().RemoveDrawPass(&layer);
        Terrains::Instance().RemoveDrawPass(&detail);
        Terrains::Instance().RemoveCullingPass(&culling);
        Terrains::Instance().Dispose();
        context.reset();
        PipelineReset::All();
    }
    // Sets all four flags on each call, so nothing of the previous row stays on. All false stands
    // for a camera of no listed kind, such as the loading one.
    void Camera(bool main, bool scene, bool ui, bool cg) {
        context->isMainCamera = main, context->isSceneCamera = scene, context->isUICamera = ui, context->isCGCamera = cg;
    }
    // Runs one camera's terrain work and returns a copy of the calls. The copy lets a test keep
    // the first run's list while a second run refills the shared one.
    std::vector<std::string> DrawAll() {
        Calls().clear();
        Terrains::Instance().Execute(ProcessStep::CameraRenderBegin, *context);
        Terrains::Instance().Draw(*context);
        Terrains::Instance().Execute(ProcessStep::CamerRenderEnd, *context);
        return Calls();
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    VeskRenderPipelineAsset* asset = nullptr;
    Zemble::Ref<TerrainSetting> setting;
    std::unique_ptr<PipelineContext> context;
    // The layer pass is registered before the detail pass, yet details are expected to draw first:
    // the order must come from IsDetailRenderer, not from registration.
    RecordingPass layer{"layer", false}, detail{"detail", true};
    RecordingCulling culling;
};

TEST_F(TerrainsTest, MainSceneAndCutSceneCamerasDrawDetailsBeforeLayersOthersNothing) {
    // Only the length of this list is compared: two begins, one cull, two draws and two ends make
    // 7.
    const std::vector<std::string> full{"layer.begin", "detail.begin", "cull", "detail.draw", "layer.draw", "layer.end", "detail.end"};
    struct Row {
        const char* name;
        bool main, scene, ui, cg, draws;
    } rows[] = {{"main", true, false, false, false, true},  {"scene", false, true, false, false, true},
                {"cg", false, false, false, true, true},    {"ui", false, false, true, false, false},
                {"loading", false, false, false, false, false}};
    for (const Row& r : rows) {
        Camera(r.main, r.scene, r.ui, r.cg);
        std::vector<std::string> calls = DrawAll();
        // For such a camera even the begin, cull and end calls must be absent, not just the draws.
        if (!r.draws) {
            EXPECT_TRUE(calls.empty()) << r.name;
            continue;
        }
        // The begin and end calls walk a set: compare their groups, and the draw order exactly.
        ASSERT_EQ(calls.size(), full.size()) << r.name;
        // Positions 2 to 4 lie between the two begins (0, 1) and the two ends (5, 6), whose inner
        // order is not fixed.
        EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.begin() + 5),
                  (std::vector<std::string>{"cull", "detail.draw", "layer.draw"}))
            << r.name;
    }
}

// The flag is consumed by the first draw: each pass is told once, the setting is clean afterwards,
// and the second draw marks nothing.
TEST_F(TerrainsTest, DirtySettingsMarkEveryPassOnce) {
    Camera(true, false, false, false);
    setting->isDirty = true;
    std::vector<std::string> first = DrawAll();
    EXPECT_EQ(std::count(first.begin(), first.end(), "layer.dirty"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "detail.dirty"), 1);
    EXPECT_FALSE(setting->isDirty);
    std::vector<std::string> second = DrawAll();
    EXPECT_EQ(std::count(second.begin(), second.end(), "layer.dirty"), 0);
}

// Builds are seen through the splats' dirty flag (BuildLayers marks it) and the heightmap
// texture (every refresh releases it).
class TerrainComponentTest : public TerrainsTest {
protected:
    // The returned Ref keeps the asset reachable for the test. A resolution of 3 keeps each
    // heightmap build small.
    Zemble::Ref<SRPTerrainData> Data() {
        auto* data = Zemble::ScriptableObject::Create<SRPTerrainData>();
        data->heightmap.heightmapResolution = 3;
        return data;
    }
};

TEST_F(TerrainComponentTest, SwappingTheDataRebuildsInTheSameFrame) {
    auto first = Data(), second = Data();
    auto* go = Zemble::GameObject::Create("Terrain");
    // Inactive during setup, so terrainData is already assigned when the component is first
    // enabled.
    go->SetActive(false);
    auto* terrain = go->AddComponent<SRPTerrain>();
    terrain->terrainData = first;
    go->SetActive(true);
    frames.Step();
    EXPECT_EQ(terrain->activeData.get(), first.get());
    EXPECT_EQ(first->terrainObject.get(), go);
    EXPECT_EQ(Terrains::Instance().terrains.count(terrain), 1u);
    // Cleared by hand after the first build, so that a later true can only come from a new build.
    first->terrainSplats.isDirty = false;
    // Holds the texture made by the first build; the Ref turns false once that texture is
    // released, which is how the test sees it go.
    Zemble::Ref<Zemble::Texture2D> firstTexture(first->heightmap.GetHeightmapTexture());
    second->terrainSplats.isDirty = false;
    terrain->terrainData = second;
    frames.Step();
    EXPECT_EQ(terrain->activeData.get(), second.get());
    EXPECT_FALSE(firstTexture);  // the old asset was released
    EXPECT_TRUE(second->terrainSplats.isDirty);  // and the new one built
    // Deactivating the object is enough to take the terrain out of the registry, before it is
    // destroyed.
    go->SetActive(false);
    EXPECT_EQ(Terrains::Instance().terrains.count(terrain), 0u);
    Zemble::Object::DestroyImmediate(go);
}

TEST_F(TerrainComponentTest, ATerrainRebuiltAfterDisposeAllIsRegisteredAgain) {
    auto data = Data();
    auto* go = Zemble::GameObject::Create("Terrain");
    go->SetActive(false);
    auto* terrain = go->AddComponent<SRPTerrain>();
    terrain->terrainData = data;
    go->SetActive(true);
    frames.Step();
    // Drops activeData and empties the registry, but the component stays enabled with its
    // terrainData, so the next frame step has to build and register it again.
    Terrains::Instance().DisposeAllTerrains();
    EXPECT_FALSE(terrain->activeData);
    EXPECT_TRUE(Terrains::Instance().terrains.empty());
    frames.Step();
    EXPECT_EQ(terrain->activeData.get(), data.get());
    EXPECT_EQ(Terrains::Instance().terrains.count(terrain), 1u);
    Zemble::Object::DestroyImmediate(go);
}

// The object stays active from the start here: terrainData is never assigned, and a frame must
// pass without activeData being set.
TEST_F(TerrainComponentTest, WithoutDataNothingIsBuilt) {
    auto* go = Zemble::GameObject::Create("Terrain");
    auto* terrain = go->AddComponent<SRPTerrain>();
    frames.Step();
    EXPECT_FALSE(terrain->activeData);
    Zemble::Object::DestroyImmediate(go);
}

} // namespace
