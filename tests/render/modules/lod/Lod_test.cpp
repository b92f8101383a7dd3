/*
 * Tests scene level of detail, from picking a level by screen size to swapping the mesh, lightmap
 * and layer mask of a renderer. Recording fakes replace the asset loader, culling objects and
 * scenes, so a test reads back the calls in order and decides when a load is answered. In the code
 * under test, scene data maps a renderer index to mesh information, the pool requests and stores
 * meshes by level, and the culling object puts what has arrived on the renderers. Static hooks and
 * singletons are shared between tests, so the fixtures and tests that change them also put them
 * back.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/LightmapSettings.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/modules/AssetABDelegateLoader.h"
#include "render/modules/IAssetLoader.h"
#include "render/modules/Loaders.h"
#include "render/modules/lod/ILodLevelListener.h"
#include "render/modules/lod/LODRenderer.h"
#include "render/modules/lod/LODs.h"
#include "render/modules/lod/SRPSceneLOD.h"
#include "render/modules/lod/SceneLODsData.h"
#include "render/modules/lod/SceneLodCulling.h"
#include "render/modules/lod/SceneLodMeshPool.h"
#include "render/pipeline/settings/LodSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/SystemInfos.h"
#include "render/pipeline/frame/ProcessStep.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::LOD;
using Vesk::Rendering::SRP::Modules::IAssetLoader;
using testsupport::LogCapture;
using Zemble::Ref;

namespace lodtest {

// Keeps the reported levels in order, so a skipped or repeated notification shows up in a
// comparison. It is a component because the renderer code is never handed the listener and has to
// reach it through the game object.
class LevelListener : public Zemble::ScriptBehaviour, public ILodLevelListener {
    ZEMBLE_COMPONENT(LevelListener, Zemble::ScriptBehaviour)
public:
    std::vector<int32_t> levels;
    void SetLodLevel(int32_t level) override { levels.push_back(level); }
};

} // namespace lodtest

ZEMBLE_REGISTER_COMPONENT(lodtest::LevelListener)

namespace {
using lodtest::LevelListener;

// Answers at once when `immediate` holds a mesh for the asset name; else keeps the callback.
class FakeLoader : public IAssetLoader {
public:
    // One load request; the stored callback lets a test answer it later, with a mesh, with null,
    // or after the requester is gone.
    struct Call {
        std::string asset;
        bool async;
        Callback callback;
    };
    std::vector<Call> calls;
    std::map<std::string, Ref<Zemble::Mesh>> immediate;
    std::vector<Zemble::Object*> released;
    std::vector<int32_t> cancelled;
    // The counter is raised before it is returned, so the first id is 1 and 0 is never handed out.
    int32_t next = 0;

    // Of the four strings just the second, the asset name, is kept; the tests identify requests by
    // it.
    int32_t LoadObject(const std::string&, const std::string& a, const std::string&, const std::string&, Callback cb) override {
        return Load(a, false, std::move(cb));
    }
    int32_t LoadObjectAsync(const std::string&, const std::string& a, const std::string&, const std::string&, Callback cb) override {
        return Load(a, true, std::move(cb));
    }
    void ReleaseObject(Zemble::Object* o) override { released.push_back(o); }
    void CancelLoad(int32_t id) override { cancelled.push_back(id); }

private:
    // Records the request before answering it. An immediate answer runs the callback before the id
    // is returned, so the requester has to cope with a result for a load whose id it does not know
    // yet. The call goes through the parameter, not through the stored copy, so a nested request
    // that grows the vector cannot invalidate it.
    int32_t Load(const std::string& a, bool async, Callback cb) {
        calls.push_back({a, async, cb});
        auto it = immediate.find(a);
        if (it != immediate.end()) cb(it->second.get());
        return ++next;
    }
};

// Several instances write to one log, which makes the order of calls across objects visible. The
// log is not owned and must outlive them.
class FakeCulling : public ILODCulling {
public:
    std::vector<std::string>* log;
    std::string name;
    FakeCulling(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void MarkDirty() override { log->push_back(name + ".dirty"); }
    void Cull(PipelineContext&) override { log->push_back(name + ".cull"); }
    void Dispose() override {}
};

class FakeScene : public ISceneLOD {
public:
    // These act as the scene's own copies of the setting. They start equal to a fresh LodSetting,
    // so no rebuild is due until a test changes one side.
    bool gpu = true, off = false;
    // Stores the argument of each SetDirty call, so both the number of calls and the requested
    // immediacy can be checked.
    std::vector<bool> dirtied;
    IAssetLoader* loader = nullptr;
    bool IsUseGpuDrivenInSetting() const override { return gpu; }
    bool IsOffInSetting() const override { return off; }
    void SetDirty(bool now) override { dirtied.push_back(now); }
    void SetAssetLoader(IAssetLoader* l) override { loader = l; }
};

Ref<Zemble::Mesh> MakeMesh(const std::string& name) {
    auto* m = Zemble::Object::Create<Zemble::Mesh>();
    m->SetName(name);
    return m;
}

// The asset name follows from the key, so key 73 is requested as "lod73"; the pool test matches on
// these names.
SceneLODInfo Lod(int32_t key, int32_t level, float screenSize) {
    SceneLODInfo l;
    l.key = key, l.level = level, l.screenSize = screenSize, l.assetName = "lod" + std::to_string(key);
    return l;
}

// A mesh with levels 1..3 taking over below 0.5, 0.25 and 0.1.
SceneMeshInfo MeshInfo() {
    SceneMeshInfo info;
    // The mesh key 7 groups the stored meshes in the pool, while the keys 70 to 73 identify the
    // pending load of a single level.
    info.key = 7;
    // Counts the reduced levels without full detail, so three levels go with four records.
    info.lodCount = 3;
    info.lods = {Lod(70, 0, 1.0f), Lod(71, 1, 0.5f), Lod(72, 2, 0.25f), Lod(73, 3, 0.1f)};
    return info;
}

// Supplies a main-camera context with its own setting. The pipeline asset is not made current
// here; a test that does so has to clear it again.
class LodTest : public ::testing::Test {
protected:
    LodTest() {
        PipelineReset::All();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        setting = Zemble::Object::Create<LodSetting>();
        context = std::make_unique<PipelineContext>(asset.get());
        context->lodSetting = setting.get();
        context->isMainCamera = true;
    }
    ~LodTest() override {
        // The context was set up with raw pointers to the asset and the setting, so it goes before
        // the members that own them.
        context.reset();
        PipelineReset::All();
    }

    // A root with one child carrying a renderer and a filter with `full`.
    Ref<Zemble::GameObject> MakeScene(int children) {
        // Children are added in index order, so path {i} in the scene data leads to "Child" + i.
        // They share one full-detail mesh.
        Ref<Zemble::GameObject> root = Zemble::GameObject::Create("Root");
        for (int i = 0; i < children; ++i) {
            auto* child = Zemble::GameObject::Create("Child" + std::to_string(i));
            child->transform()->SetParent(root->transform(), false);
            child->AddComponent<Zemble::MeshFilter>()->sharedMesh = full;
            // A mask other than zero keeps a hidden renderer (0) distinguishable from a restored
            // one (0x5).
            child->AddComponent<Zemble::MeshRenderer>()->renderingLayerMask = 0x5;
        }
        return root;
    }

    Ref<VeskRenderPipelineAsset> asset;
    Ref<LodSetting> setting;
    std::unique_ptr<PipelineContext> context;
    Ref<Zemble::Mesh> full = MakeMesh("full");
};

TEST_F(LodTest, ExecuteRunsOnlyWithLoaderAtCameraBeginForMainOrSceneCamera) {
    LODs lods;
    std::vector<std::string> log;
    FakeCulling a(&log, "a"), b(&log, "b");
    lods.AddCulling(&a);
    lods.AddCulling(&b);
    lods.AddCulling(&a);  // moves to the end
    lods.Execute(ProcessStep::CameraRenderBegin, *context);
    EXPECT_TRUE(log.empty()) << "no loader: nothing";

    // From here the conditions are met one by one: a loader first, then the right step, then an
    // accepted camera. The log stays empty until the last one holds.
    FakeLoader loader;
    lods.SetAssetLoader(&loader);
    lods.Execute(ProcessStep::CamerRender, *context);
    EXPECT_TRUE(log.empty());
    context->isMainCamera = false;
    lods.Execute(ProcessStep::CameraRenderBegin, *context);
    EXPECT_TRUE(log.empty()) << "preview or UI camera";
    context->isSceneCamera = true;
    setting->isDirty = true;
    lods.Execute(ProcessStep::CameraRenderBegin, *context);
    // The order is b before a because adding a again moved it to the end. Both objects are marked
    // dirty before the first one culls.
    EXPECT_EQ(log, (std::vector<std::string>{"b.dirty", "a.dirty", "b.cull", "a.cull"}));
    EXPECT_FALSE(setting->isDirty);
    log.clear();
    lods.RemoveCulling(&b);
    lods.Execute(ProcessStep::CameraRenderBegin, *context);
    // No "a.dirty" appears, because the previous run cleared the setting's dirty flag.
    EXPECT_EQ(log, (std::vector<std::string>{"a.cull"}));
}

TEST_F(LodTest, SettingChangesRebuildScenesAndLoaderReachesThem) {
    LODs lods;
    FakeLoader loader;
    FakeScene scene;
    lods.SetAssetLoader(&loader);
    lods.AddSceneLOD(&scene);
    // The loader was set before the scene was added, so registration itself has to pass it on.
    EXPECT_EQ(scene.loader, &loader);
    lods.Execute(ProcessStep::CameraRenderBegin, *context);
    EXPECT_TRUE(scene.dirtied.empty()) << "copies match the setting";
    // The setting now differs from the scene's copy (true), which makes Execute ask for an
    // immediate rebuild.
    setting->useGPUDriven = false;
    lods.Execute(ProcessStep::CameraRenderBegin, *context);
    EXPECT_EQ(scene.dirtied, (std::vector<bool>{true}));
    // The fake does not refresh its copies as a rebuild would, so the first difference is removed
    // by hand. The second rebuild can then come only from the analyze switch.
    scene.gpu = false;
    setting->analyze.off = true;
    lods.Execute(ProcessStep::CameraRenderBegin, *context);
    EXPECT_EQ(scene.dirtied.size(), 2u);
    lods.SetAssetLoader(nullptr);
    EXPECT_EQ(scene.loader, nullptr);
}

TEST_F(LodTest, LoaderTakesTheSettingsLoadSetting) {
    LoadSetting copied{0, 0, 0};
    // The hook is static and captures a local by reference, so it must be cleared before the test
    // returns. The checks in between are EXPECTs, which let a failing test still reach that
    // cleanup.
    LODs::applyLoadSetting = [&](IAssetLoader&, const LoadSetting& s) { copied = s; };
    asset->lodSetting = setting;
    setting->loadSetting = {3, 2, 9};
    // SetAssetLoader receives no setting, so the values have to come from the current pipeline
    // asset.
    Zemble::GraphicsSettings::SetRenderPipelineAsset(asset.get());
    LODs lods;
    FakeLoader loader;
    lods.SetAssetLoader(&loader);
    EXPECT_EQ(copied.loadMeshPerFrame, 3);
    EXPECT_EQ(copied.asyncLoadThreadCount, 2);
    EXPECT_EQ(copied.cacheTime, 9);
    copied = {0, 0, 0};
    lods.SetAssetLoader(nullptr);
    EXPECT_EQ(copied.loadMeshPerFrame, 0) << "no loader, nothing to fill";
    Zemble::GraphicsSettings::SetRenderPipelineAsset(nullptr);
    LODs::applyLoadSetting = nullptr;
}

TEST_F(LodTest, SetVisibleAndSetMeshFollowTheirRules) {
    Ref<Zemble::GameObject> root = MakeScene(1);
    auto* child = root->transform()->GetChild(0)->gameObject();
    Ref<LevelListener> listener = child->AddComponent<LevelListener>();
    LODRenderer r;
    r.meshFilter = child->GetComponent<Zemble::MeshFilter>();
    r.meshRenderer = child->GetComponent<Zemble::MeshRenderer>();
    r.renderingLayerMask = 0x5;
    r.originalMesh = full;
    // Entries for levels 0 and 1 only; the second number is the lightmap index, to which the
    // offset given to SetMesh is added.
    r.lightMapInfos.lightMapInfos = {{0, 1, {1, 1, 0, 0}}, {1, 2, {0.5f, 0.5f, 0.25f, 0}}};
    EXPECT_FALSE(r.IsInvalid());

    r.SetVisible(false);
    EXPECT_EQ(r.meshRenderer->renderingLayerMask, 0u);
    // A foreign value reveals whether the next call writes the mask at all.
    r.meshRenderer->renderingLayerMask = 0x9;  // changed by someone else
    r.SetVisible(false);
    EXPECT_EQ(r.meshRenderer->renderingLayerMask, 0x9u) << "unchanged state leaves the mask";
    r.SetVisible(true);
    // Showing writes back the mask stored in the LODRenderer, 0x5, and not the 0x9 found on the
    // component.
    EXPECT_EQ(r.meshRenderer->renderingLayerMask, 0x5u);

    auto lod1 = MakeMesh("lod1"), lod2 = MakeMesh("lod2");
    r.SetMesh(lod1.get(), 1, 10);
    EXPECT_EQ(r.meshFilter->sharedMesh.get(), lod1.get());
    // The entry for level 1 holds index 2, and 10 + 2 = 12.
    EXPECT_EQ(r.meshRenderer->lightmapIndex, 12);
    EXPECT_FLOAT_EQ(r.meshRenderer->lightmapScaleOffset.z, 0.25f);
    // A marker value: it survives as long as SetMesh leaves the lightmap alone.
    r.meshRenderer->lightmapIndex = 40;
    r.SetMesh(lod1.get(), 3, 10);  // same mesh: level and listener only
    EXPECT_EQ(r.lodLevel, 3);
    EXPECT_EQ(r.meshRenderer->lightmapIndex, 40);
    r.SetMesh(lod2.get(), 2, 10);  // beyond the entries: mesh only
    EXPECT_EQ(r.meshFilter->sharedMesh.get(), lod2.get());
    EXPECT_EQ(r.meshRenderer->lightmapIndex, 40);
    // The listener hears of each call, including the one that kept the mesh and the one without a
    // lightmap entry.
    EXPECT_EQ(listener->levels, (std::vector<int32_t>{1, 3, 2}));

    // A stored index at the int range's end stays there with the offset added.
    r.lightMapInfos.lightMapInfos[0].lightMapIndex = 2147483647;
    // The mesh differs from the current lod2, so the lightmap is written again; 2147483647 + 10
    // would overflow an int32_t.
    r.SetMesh(lod1.get(), 0, 10);
    EXPECT_EQ(r.meshRenderer->lightmapIndex, 2147483647);

    r.originalMesh = nullptr;
    EXPECT_TRUE(r.IsInvalid());
}

TEST_F(LodTest, TheModuleLoadersHandTheirLoaderOverWithTheLoadSetting) {
    // Works on the singleton, which outlives the test, so it is disposed both before and after
    // use.
    LODs& lods = LODs::Instance();
    lods.Dispose();
    Modules::Loaders::Reset();
    // Removes a hook left from elsewhere before Initialize, so the values checked below have to
    // arrive in the bundle loader's own loadSetting.
    LODs::applyLoadSetting = nullptr;
    lods.Initialize();  // subscribes and takes the current loader (none yet)
    EXPECT_EQ(lods.assetLoader, nullptr);
    asset->lodSetting = setting;
    setting->loadSetting = {3, 2, 9};
    Zemble::GraphicsSettings::SetRenderPipelineAsset(asset.get());
    auto bundleLoader = std::make_shared<Modules::AssetABDelegateLoader>([](const std::string&, bool) {}, [](const std::string&) {});
    // The test does not call SetAssetLoader for this loader; the subscription made in Initialize
    // has to deliver it.
    Modules::Loaders::Instance().SetAssetBundleLoader(bundleLoader);
    EXPECT_EQ(lods.assetLoader, bundleLoader.get());
    EXPECT_EQ(bundleLoader->loadSetting.loadMeshPerFrame, 3);
    EXPECT_EQ(bundleLoader->loadSetting.asyncLoadThreadCount, 2);
    EXPECT_FLOAT_EQ(bundleLoader->loadSetting.cacheTime, 9.0f);
    // Leaving bundle mode must notify LODs as well, which then switches to the editor loader.
    Modules::Loaders::Instance().SetIsABMode(false);
    EXPECT_EQ(lods.assetLoader, &Modules::Loaders::Instance().editorLoader());
    Modules::Loaders::Instance().SetAssetBundleLoader(nullptr);
    lods.Dispose();
    // LODs is detached from its loader before the loaders are disposed and reset, so the singleton
    // keeps no pointer to one that is going away.
    lods.SetAssetLoader(nullptr);
    bundleLoader->Dispose();
    Zemble::GraphicsSettings::SetRenderPipelineAsset(nullptr);
    Modules::Loaders::Reset();
}

TEST(SceneMeshInfoTest, GetLodLevelTable) {
    const SceneMeshInfo info = MeshInfo();
    struct Case {
        float size;
        // A level takes over strictly below its threshold: 0.5 still gives level 0 and 0.49 gives
        // 1. Likewise 0.2 is below 0.25 but not below 0.1, hence level 2.
        int32_t level;
    } cases[] = {{1.0f, 0}, {0.5f, 0}, {0.49f, 1}, {0.25f, 1}, {0.2f, 2}, {0.1f, 2}, {0.05f, 3}, {0.0f, 3}};
    for (const auto& c : cases) EXPECT_EQ(info.GetLodLevel(c.size), c.level) << c.size;
    SceneMeshInfo none;
    // Without levels the result is full detail, even at size 0.
    EXPECT_EQ(none.GetLodLevel(0.0f), 0);
    SceneMeshInfo damaged = MeshInfo();
    damaged.lodCount = 6;  // more levels than records: missing thresholds are never reached
    // 0.05 lies below each recorded threshold, so the last claimed level comes back although it
    // has no record. Callers therefore cannot use the result as an index into lods unchecked.
    EXPECT_EQ(damaged.GetLodLevel(0.05f), 6);
    EXPECT_EQ(damaged.GetLodLevel(0.3f), 1);
}

TEST(SceneLODsDataTest, GetMeshInfoChecksBothIndices) {
    Ref<SceneLODsData> data = Zemble::Object::Create<SceneLODsData>();
    data->meshInfos = {MeshInfo()};
    // With one mesh info, renderer 0 maps correctly, renderer 1 points past the end and renderer 2
    // is negative. Renderer 5, asked for below, lies outside the map itself.
    data->indexMap = {0, 3, -1};
    EXPECT_NE(data->GetMeshInfo(0), nullptr);
    LogCapture logs;
    EXPECT_EQ(data->GetMeshInfo(1), nullptr);
    EXPECT_EQ(data->GetMeshInfo(2), nullptr);
    EXPECT_EQ(data->GetMeshInfo(5), nullptr);
    // The message names the renderer, not the bad mesh index 3.
    EXPECT_EQ(logs.Count("renderer 1"), 1);
}

TEST(TransformPathTest, EqualityAndHash) {
    // A path is a sequence of child indices, so {1, 2} and {2, 1} lead to different objects and
    // must compare unequal.
    TransformPath a{{1, 2}}, b{{1, 2}}, c{{2, 1}};
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(std::hash<TransformPath>{}(a), std::hash<TransformPath>{}(b));
    EXPECT_EQ(a.Count(), 2);
}

TEST(SceneLodMeshPoolTest, RequestsOncePerKeyAndStoresByLevel) {
    FakeLoader loader;
    SceneLodMeshPool pool;
    pool.SetLoader(&loader);
    const SceneMeshInfo info = MeshInfo();
    // Level 3 has key 73. That key marks the request as pending, so the second call is dropped
    // even though it asks for asynchronous loading.
    pool.RequestMesh(info, 3, false);
    pool.RequestMesh(info, 3, true);  // still pending
    pool.RequestMesh(info, 4, true);  // no such level
    ASSERT_EQ(loader.calls.size(), 1u);
    EXPECT_EQ(loader.calls[0].asset, "lod73");
    EXPECT_FALSE(loader.calls[0].async);
    EXPECT_EQ(pool.loading.count(73), 1u);

    auto lod3 = MakeMesh("lod3");
    // The answer lands in place 3 under mesh key 7, which grows the list to four entries, and the
    // pending mark for 73 goes away.
    loader.calls[0].callback(lod3.get());
    ASSERT_EQ(pool.meshes[7].size(), 4u) << "places 0-2 stay empty";
    EXPECT_FALSE(pool.meshes[7][0] || pool.meshes[7][1] || pool.meshes[7][2]);
    EXPECT_EQ(pool.loading.count(73), 0u);

    // The last place is not scanned for a stand-in.
    EXPECT_FALSE(pool.TryGetMesh(7, 2).found);
    EXPECT_EQ(pool.TryGetMesh(7, 2).foundLevel, -1);
    // An exact match is found in the last place too; the limit applies to the search for a
    // replacement.
    EXPECT_TRUE(pool.TryGetMesh(7, 3).found);
    EXPECT_FALSE(pool.TryGetMesh(8, 1).found);

    auto lod1 = MakeMesh("lod1");
    // This makes the loader answer inside the request, before the pool has an id. The pool must
    // not mark the key as pending afterwards, or it would stay so for good.
    loader.immediate["lod71"] = lod1;
    pool.RequestMesh(info, 1, true);  // answered during the call: nothing pending
    EXPECT_EQ(pool.loading.count(71), 0u);
    const auto found = pool.TryGetMesh(7, 2);
    EXPECT_TRUE(found.found);
    // The list is now [_, lod1, _, lod3]: place 2 is empty, and the search for a replacement stops
    // at level 1.
    EXPECT_EQ(found.foundLevel, 1);
    EXPECT_EQ(found.mesh, lod1.get());

    // An empty answer keeps the key pending, so that level is not asked for again.
    pool.RequestMesh(info, 2, true);
    loader.calls.back().callback(nullptr);
    const size_t calls = loader.calls.size();
    pool.RequestMesh(info, 2, true);
    EXPECT_EQ(loader.calls.size(), calls);

    pool.ReleaseAll();
    // The two stored meshes, lod3 and lod1, are released. The level 2 request, still pending after
    // its null answer, is cancelled.
    EXPECT_EQ(loader.released.size(), 2u);
    EXPECT_EQ(loader.cancelled.size(), 1u);
    EXPECT_TRUE(pool.meshes.empty());
    EXPECT_TRUE(pool.loading.empty());
}

TEST(SceneLodMeshPoolTest, LateAnswerAfterThePoolIsGoneIsDropped) {
    FakeLoader loader;
    auto pool = std::make_unique<SceneLodMeshPool>();
    pool->SetLoader(&loader);
    pool->RequestMesh(MeshInfo(), 2, true);
    // The loader still holds the callback, which therefore outlives the pool it was made for.
    pool.reset();
    auto mesh = MakeMesh("late");
    loader.calls[0].callback(mesh.get());  // must not touch the freed pool
    // Nothing is left to compare; the test passes by getting here without a crash.
    SUCCEED();
}

class CullingProbe : public SceneLodCulling {
public:
    using SceneLodCulling::SceneLodCulling;
};

TEST_F(LodTest, BuildRenderersAndApplyLevels) {
    Ref<Zemble::GameObject> root = MakeScene(2);
    Ref<SceneLODsData> data = Zemble::Object::Create<SceneLODsData>();
    // Each path leads from the root to one renderer, and its position becomes the renderer's
    // index. That index also selects the entries of indexMap and lightMapInfos, so the three lists
    // must stay aligned.
    data->transformPaths = {{{0}}, {{1}}};
    data->meshInfos = {MeshInfo()};
    // Both renderers use the same mesh info, so a level loaded for one is available to the other.
    data->indexMap = {0, 0};
    SceneLightMapInfo lm;
    lm.lightMapInfos = {{0, 0, {1, 1, 0, 0}}, {1, 1, {1, 1, 0, 0}}, {2, 2, {1, 1, 0, 0}}};
    data->lightMapInfos = {lm, lm};
    FakeLoader loader;
    SceneLodMeshPool pool;
    pool.SetLoader(&loader);
    CullingProbe culling(root.get(), data.get(), &pool);
    *culling.lightmapOffsets = {5, 7};

    std::vector<LODRenderer> renderers;
    std::vector<SceneLodCulling::CullingBounds> bounds;
    ASSERT_TRUE(culling.BuildRenderers(renderers, bounds));
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(bounds.size(), 2u);
    EXPECT_EQ(renderers[1].index, 1);
    EXPECT_EQ(renderers[1].renderingLayerMask, 0x5u);

    // Not loaded: full detail stays, one request.
    LODRenderer& r = renderers[0];
    // False means that the renderer was not changed; the call still issues the load request as a
    // side effect.
    EXPECT_FALSE(culling.ApplyLevel(&r, 2));
    EXPECT_EQ(r.lodLevel, 0);
    ASSERT_EQ(loader.calls.size(), 1u);
    EXPECT_TRUE(loader.calls[0].async);
    auto lod2 = MakeMesh("lod2");
    loader.calls[0].callback(lod2.get());
    // The arrival of the mesh does not touch the renderer by itself; the level has to be applied
    // again.
    EXPECT_TRUE(culling.ApplyLevel(&r, 2));
    EXPECT_EQ(r.lodLevel, 2);
    EXPECT_EQ(r.meshRenderer->lightmapIndex, 7 + 2) << "level 2 takes the second offset";
    EXPECT_FALSE(culling.ApplyLevel(&r, 2)) << "same level";
    // Level 1 is not loaded and [_, _, lod2] has no stand-in before its last place: back to full detail.
    EXPECT_TRUE(culling.ApplyLevel(&r, 1));
    EXPECT_EQ(r.lodLevel, 0);
    EXPECT_EQ(r.meshFilter->sharedMesh.get(), full.get());

    culling.TrySetVisible(&renderers[1], false);
    // Level 2 is already loaded through the first renderer, so only the hidden state can hold the
    // switch back.
    EXPECT_FALSE(culling.ApplyLevel(&renderers[1], 2)) << "hidden renderers keep their mesh";
    EXPECT_FALSE(culling.TrySetVisible(&renderers[1], false));
    culling.ShowAll(renderers);
    EXPECT_EQ(renderers[1].meshRenderer->renderingLayerMask, 0x5u);
    culling.RestoreOriginalMeshes(renderers);
    EXPECT_EQ(r.lodLevel, 0);
}

TEST_F(LodTest, BuildRenderersReportsDataThatNoLongerMatches) {
    struct Case {
        const char* what;
        // An empty path addresses the root itself, which has no renderer in MakeScene.
        std::vector<TransformPath> paths;
        int lightMapInfos;
        bool dropFilter;
        const char* message;
        // Renderers completed before the faulty entry. Path {0} succeeds and {4} exceeds the two
        // children, so one remains.
        size_t built;
    } cases[] = {
        {"child out of range", {{{0}}, {{4}}}, 2, false, "[SceneLOD] Transform结点数量对不上！请点击构建数据！", 1},
        {"negative child", {{{-1}}}, 2, false, "[SceneLOD] Transform结点数量对不上！请点击构建数据！", 0},
        {"no renderer on the root", {{{}}}, 2, false, "[SceneLOD] MeshRenderer组件丢失！请点击构建数据！Root", 0},
        {"no filter", {{{0}}}, 2, true, "[SceneLOD] MeshFilter组件丢失！请点击构建数据！", 0},
        {"too few light-map entries", {{{0}}, {{1}}}, 1, false, "[SceneLOD] LightMapInfos数量对不上！请点击构建数据！", 1},
    };
    for (const auto& c : cases) {
        Ref<Zemble::GameObject> root = MakeScene(2);
        // Destroyed immediately, so the component is already missing when the renderers are built
        // in the same frame.
        if (c.dropFilter) Zemble::Object::DestroyImmediate(root->transform()->GetChild(0)->gameObject()->GetComponent<Zemble::MeshFilter>());
        Ref<SceneLODsData> data = Zemble::Object::Create<SceneLODsData>();
        data->transformPaths = c.paths;
        data->lightMapInfos.resize(size_t(c.lightMapInfos));
        // Building the renderers needs no mesh pool, so null is enough here.
        CullingProbe culling(root.get(), data.get(), nullptr);
        std::vector<LODRenderer> renderers;
        std::vector<SceneLodCulling::CullingBounds> bounds;
        LogCapture logs;
        EXPECT_FALSE(culling.BuildRenderers(renderers, bounds)) << c.what;
        // Exactly one message per case: building stops at the first entry that does not match.
        EXPECT_EQ(logs.Count(c.message), 1) << c.what;
        // A failed build does not clear the output, so callers must go by the return value and not
        // by whether the list is empty.
        EXPECT_EQ(renderers.size(), c.built) << c.what;
    }
}

TEST_F(LodTest, ApplyLevelWithABrokenIndexMapKeepsFullDetail) {
    Ref<Zemble::GameObject> root = MakeScene(1);
    Ref<SceneLODsData> data = Zemble::Object::Create<SceneLODsData>();
    data->transformPaths = {{{0}}};
    data->meshInfos = {MeshInfo()};
    data->indexMap = {};  // damaged
    data->lightMapInfos.resize(1);
    SceneLodMeshPool pool;
    CullingProbe culling(root.get(), data.get(), &pool);
    std::vector<LODRenderer> renderers;
    std::vector<SceneLodCulling::CullingBounds> bounds;
    // Building does not look at the index map; the damage shows only when a level is applied.
    ASSERT_TRUE(culling.BuildRenderers(renderers, bounds));
    LogCapture logs;
    EXPECT_FALSE(culling.ApplyLevel(&renderers[0], 1));
    EXPECT_EQ(renderers[0].meshFilter->sharedMesh.get(), full.get());
    EXPECT_EQ(logs.Count("renderer 0"), 1);
}

// Records what the component does with its culling object.
class RecordingCulling : public SceneLodCulling {
public:
    using SceneLodCulling::SceneLodCulling;
    // Static, because the component owns and destroys the culling object, and the entries must
    // still be readable afterwards. The fixture clears it for each test.
    static inline std::vector<std::string> journal;
    // The base version is not called, so no renderer is touched and just the order of the calls is
    // recorded.
    void Restore() override { journal.push_back("restore"); }
    void Dispose() override { journal.push_back("dispose"); }
};

// Runs the real component against the LODs singleton, with a factory that supplies recording
// culling objects.
class SceneLodTest : public ::testing::Test {
protected:
    SceneLodTest() {
        PipelineReset::All();
        Zemble::Application::SetIsPlaying(true);
        Zemble::LightmapSettings::Reset();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        setting = Zemble::Object::Create<LodSetting>();
        asset->lodSetting = setting;
        Zemble::GraphicsSettings::SetRenderPipelineAsset(asset.get());
        RecordingCulling::journal.clear();
        // The static factory captures the fixture, so the destructor clears it first. The gpu
        // argument is noted on each build, which makes made both a build counter and a record of
        // the chosen path.
        SRPSceneLOD::cullingFactory = [this](bool gpu, Zemble::GameObject* root, SceneLODsData* data, SceneLodMeshPool* pool) {
            made.push_back(gpu);
            return std::make_unique<RecordingCulling>(root, data, pool);
        };
        data = Zemble::Object::Create<SceneLODsData>();
    }
    ~SceneLodTest() override {
        SRPSceneLOD::cullingFactory = nullptr;
        Zemble::GraphicsSettings::SetRenderPipelineAsset(nullptr);
        Zemble::LightmapSettings::Reset();
        PipelineReset::All();
    }

    Ref<SRPSceneLOD> MakeComponent() {
        auto* go = Zemble::GameObject::Create("Scene");
        // Inactive while lodData is assigned, so the component is enabled with its data in place;
        // activation already builds the culling object.
        go->SetActive(false);
        auto* lod = go->AddComponent<SRPSceneLOD>();
        lod->lodData = data;
        go->SetActive(true);
        return lod;
    }

    Zemble::FrameStepper frames;
    Ref<VeskRenderPipelineAsset> asset;
    Ref<LodSetting> setting;
    Ref<SceneLODsData> data;
    std::vector<bool> made;
};

TEST_F(SceneLodTest, LightmapsAppendPerLevelKeepingSlotsOfMissingTextures) {
    // Five existing maps make the appended ones start at index 5.
    Zemble::LightmapSettings::SetLightmaps(std::vector<Zemble::LightmapData>(5));
    auto tex = [] { return Ref<Zemble::Texture2D>(Zemble::Object::Create<Zemble::Texture2D>(1, 1)); };
    Ref<Zemble::Texture2D> a = tex(), b = tex(), c = tex();
    // The first level has three slots, one of them empty, and the second has one. The offsets are
    // 5 and 5 + 3 = 8, and the list ends up with 9 entries.
    data->lightMapTextures = {{{a, nullptr, b}}, {{c}}};
    Ref<SRPSceneLOD> lod = MakeComponent();
    frames.Step();
    EXPECT_EQ(*lod->lightmapOffsets, (std::vector<int32_t>{5, 8})) << "the empty slot keeps its place";
    ASSERT_EQ(Zemble::LightmapSettings::lightmaps().size(), 9u);
    // Texture b is the third slot of its level, 5 + 2 = 7. Closing the gap would shift the stored
    // lightmap indices that come after it.
    EXPECT_EQ(Zemble::LightmapSettings::lightmaps()[7].lightmapColor.get(), b.get());
    EXPECT_EQ(Zemble::LightmapSettings::lightmaps()[8].lightmapColor.get(), c.get());

    // Removal empties slots 5 to 8 but keeps the length, since shortening the list could break
    // indices that others appended behind it.
    Zemble::Object::DestroyImmediate(lod->gameObject());
    ASSERT_EQ(Zemble::LightmapSettings::lightmaps().size(), 9u) << "other indices unchanged";
    for (size_t i = 5; i < 9; ++i) EXPECT_FALSE(Zemble::LightmapSettings::lightmaps()[i].lightmapColor) << i;
}

TEST_F(SceneLodTest, OffsetsFiveAndSevenOverFiveMaps) {
    Zemble::LightmapSettings::SetLightmaps(std::vector<Zemble::LightmapData>(5));
    auto tex = [] { return Ref<Zemble::Texture2D>(Zemble::Object::Create<Zemble::Texture2D>(1, 1)); };
    // Two slots, then one: the offsets are 5 and 5 + 2 = 7, and 8 maps in total.
    data->lightMapTextures = {{{tex(), tex()}}, {{tex()}}};
    Ref<SRPSceneLOD> lod = MakeComponent();
    frames.Step();
    EXPECT_EQ(*lod->lightmapOffsets, (std::vector<int32_t>{5, 7}));
    EXPECT_EQ(Zemble::LightmapSettings::lightmaps().size(), 8u);
}

TEST_F(SceneLodTest, RebuildsFollowSettingsEnableAndCullingSwitch) {
    Ref<SRPSceneLOD> lod = MakeComponent();
    ASSERT_TRUE(lod->culling);
    EXPECT_EQ(made, (std::vector<bool>{true}));
    EXPECT_EQ(LODs::Instance().cullings.size(), 1u);
    EXPECT_EQ(lod->GetLodCullingRoot(), lod->gameObject());

    lod->SetCullingEnabled(false);
    // Restore comes before dispose, so the renderers can be put back while the culling object is
    // still usable.
    EXPECT_EQ(RecordingCulling::journal, (std::vector<std::string>{"restore", "dispose"}));
    EXPECT_FALSE(lod->culling);
    EXPECT_TRUE(LODs::Instance().cullings.empty());
    lod->SetCullingEnabled(true);
    EXPECT_TRUE(lod->culling);

    // The analyze switch leaves no culling object; clearing it rebuilds at the next camera begin.
    setting->analyze.off = true;
    // The argument true rebuilds at once, so the result can be checked without a camera pass.
    lod->SetDirty(true);
    EXPECT_FALSE(lod->culling);
    setting->analyze.off = false;
    setting->useGPUDriven = false;
    FakeLoader loader;
    // Execute does nothing without a loader, so even this test, which loads no mesh, needs one.
    LODs::Instance().SetAssetLoader(&loader);
    PipelineContext context(asset.get());
    context.lodSetting = setting.get();
    context.isMainCamera = true;
    // Nobody marked the component dirty after the setting changed; Execute has to notice the
    // difference itself and rebuild.
    LODs::Instance().Execute(ProcessStep::CameraRenderBegin, context);
    EXPECT_TRUE(lod->culling);
    EXPECT_EQ(made.back(), false) << "CPU-driven now";

    // A device without asynchronous read-back takes the CPU path whatever the setting.
    Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
    facts.supportsAsyncGPUReadback = false;
    Zemble::SystemInfo::SetFacts(facts);
    SystemInfos::Reset();  // the pipeline asks the device once; a new device starts afresh
    // The setting asks for the GPU path again, so the false below can come only from the device.
    setting->useGPUDriven = true;
    lod->SetDirty(true);
    EXPECT_EQ(made.back(), false);
    // Both the device facts and the pipeline's cached answers are put back, or later tests would
    // see the altered device.
    Zemble::SystemInfo::Reset();
    SystemInfos::Reset();

    lod->gameObject()->SetActive(false);
    EXPECT_FALSE(lod->culling);
    // Deactivating also unregisters the scene, so the singleton does not keep a pointer to a
    // disabled component.
    EXPECT_TRUE(LODs::Instance().sceneLODs.empty());
    // The fake loader is a local, so the singleton must let go of it before the test returns.
    LODs::Instance().SetAssetLoader(nullptr);
}

} // namespace
