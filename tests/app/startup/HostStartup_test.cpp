#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/movement/GrassTouchSeam.h"
#include "app/startup/GrassTouchInstall.h"
#include "app/startup/HostStartup.h"
#include "actors/render/ActorRender.h"
#include "boot/DownloadBufferMgr.h"
#include "boot/DownloadStats.h"
#include "boot/LuaConst.h"
#include "boot/LuaTracertTool.h"
#include "boot/UtilGrent.h"
#include "devtools/RuntimeSceneView.h"
#include "framework/ui/ClickSound.h"
#include "scene/CameraFollow.h"
#include "scene/SceneOptimize.h"
#include "devtools/RuntimeGUIResMgr.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "scene/RuntimeSceneDriver.h"
#include "render/modules/BoundsCullings.h"
#include "render/modules/Effects.h"
#include "render/modules/SRPActors.h"
#include "render/modules/SceneObjBoundsCullings.h"
#include "render/modules/cluster/Clusters.h"
#include "render/modules/lod/LODs.h"
#include "render/modules/terrain/TerrainDetailTouchEffect.h"
#include "render/modules/terrain/TerrainEffects.h"
#include "render/modules/terrain/Terrains.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "ui/HUDDraw.h"
#include "tools/bundle-packer/BundlePacker.h"
#include "platform/engine/assets/AssetBundle.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "platform/uikit/Package.h"

using namespace Vesk::Rendering::SRP;

TEST(HostStartupTest, RenderModulesRunAsStepsInTheEnginesOrder) {
    Zemble::Application::SetIsPlaying(true);
    HostStartup::RunRenderLoadHooks();
    std::vector<IExecute*> order;
    for (const auto& item : Executers::Instance().items())
        if (item.executer) order.push_back(item.executer);
    const std::vector<IExecute*> expected = {
        &Modules::Effects::Instance(), &Modules::BoundsCullings::Instance(), &Modules::SceneObjBoundsCullings::Instance(),
        &Modules::SRPActors::Instance(), &LOD::LODs::Instance(), &Terrain::Terrains::Instance(),
        &Cluster::Clusters::Instance()};
    EXPECT_EQ(order, expected);
    // The game UI's HUD step is entered in the pipeline's table by the same start-up.
    EXPECT_EQ(PipelineModules::Get().hudDraw, &HUDDraw::Instance());
}

TEST(HostStartupTest, TheDeveloperSceneLoaderAddsTheSceneDriverWhoseTemplatesComeFromTheDevelopmentBundles) {
    Zemble::FrameStepper frames;
    HostStartup::Install();
    ASSERT_TRUE(RuntimeGUIResMgr::addSceneDriver);
    ASSERT_TRUE(Takrel::RuntimeSceneDriver::loadGameObject);
    // No development bundle is loaded: the loader reports the template missing.
    EXPECT_EQ(Takrel::RuntimeSceneDriver::loadGameObject("scenes_prefab", "CameraFollow.prefab"), nullptr);
    Zemble::Ref<Zemble::GameObject> main(Zemble::GameObject::Create("Main"));
    RuntimeGUIResMgr::addSceneDriver(main.get());
    EXPECT_NE(main->GetComponent<Takrel::RuntimeSceneDriver>(), nullptr);
}

TEST(HostStartupTest, MoveableObjectsGrassTouchReachesTheTerrainsTouchEffect) {
    Zemble::FrameStepper frames;
    Takrel::GrassTouchInstall::Run();
    std::shared_ptr<Takrel::GrassTouchSeam::Effect> effect = Takrel::GrassTouchSeam::MakeEffect();
    ASSERT_TRUE(effect);
    std::vector<Terrain::ITerrainEffect*> touches;
    Terrain::TerrainEffects::Instance().CollectByType(Terrain::TerrainEffectType::Touch, touches);
    ASSERT_EQ(touches.size(), 1u);
    auto* touch = dynamic_cast<Terrain::TerrainDetailTouchEffect*>(touches[0]);
    ASSERT_NE(touch, nullptr);
    Zemble::Ref<Zemble::GameObject> walker(Zemble::GameObject::Create("Walker"));
    effect->AddToucher(walker->transform());
    ASSERT_EQ(touch->touchers.size(), 1u);
    effect->RemoveToucher(walker->transform());
    EXPECT_TRUE(touch->touchers.empty());
    Takrel::GrassTouchSeam::RemoveEffect(*effect);
    touches.clear();
    Terrain::TerrainEffects::Instance().CollectByType(Terrain::TerrainEffectType::Touch, touches);
    EXPECT_TRUE(touches.empty()) << "a removed effect leaves the terrain effects";
    Takrel::GrassTouchSeam::Uninstall();
}

// Every entry of the pipeline's table of module calls is filled by the program's render start:
// an empty one would be skipped without a word.
TEST(HostStartupTest, TheRenderStartFillsEveryEntryOfThePipelinesModuleTable) {
    Zemble::Application::SetIsPlaying(true);
    HostStartup::RunRenderLoadHooks();
    PipelineModules& m = PipelineModules::Get();
    for (auto* lifecycle : {&m.Loaders, &m.Effects, &m.BoundsCullings, &m.SceneObjBoundsCullings, &m.SRPActors, &m.GPUInstances,
                            &m.SRPScheduler, &m.LODs, &m.Terrains, &m.Clusters}) {
        EXPECT_TRUE(lifecycle->initialize);
        EXPECT_TRUE(lifecycle->dispose);
    }
    EXPECT_TRUE(m.schedulerTick);
    EXPECT_TRUE(m.addFrameListener);
    EXPECT_TRUE(m.setRoutineHost);
    EXPECT_NE(m.hudDraw, nullptr);
    EXPECT_NE(m.cullings, nullptr);
    EXPECT_TRUE(m.cullingsAttributeFlag);
    EXPECT_TRUE(m.generateHiZ);
    EXPECT_TRUE(m.effectsAttributeFlag);
    EXPECT_TRUE(m.actorsAttributeFlag);
    EXPECT_TRUE(m.drawGPUInstances);
    EXPECT_TRUE(m.drawClusters);
    EXPECT_TRUE(m.drawTerrains);
    EXPECT_TRUE(m.drawClustersDepthMap);
    EXPECT_TRUE(m.disposeAllTerrains);
    EXPECT_TRUE(m.createAssetBundleLoader);
    EXPECT_TRUE(m.onAssetBundleLoaded);
    EXPECT_TRUE(m.setIsABMode);
    EXPECT_TRUE(m.releaseAssetBundleLoader);
}

// The seams of the layers below start-up that the program fills, each with what it reaches.
TEST(HostStartupTest, InstallFillsTheSeamsOfTheLayersBelow) {
    Zemble::FrameStepper frames;
    HostStartup::Install();
    EXPECT_TRUE(ActorRender::services().isEnableGPUInstancing);
    EXPECT_TRUE(SceneOptimize::hooks().lodRenderers);
    EXPECT_TRUE(SceneOptimize::hooks().lodCulling);
    EXPECT_TRUE(UtilGrent::forceReSetCamera);
    EXPECT_TRUE(RuntimeSceneView::refreshRenderOrder);
    EXPECT_TRUE(ClickSound::OnClick);
    for (const auto* hook : {&UtilGrent::nativeHooks.takeCameraPicture, &UtilGrent::nativeHooks.pickGalleryPicture})
        EXPECT_TRUE(*hook);
    EXPECT_TRUE(UtilGrent::nativeHooks.cropSquare);
    EXPECT_TRUE(UtilGrent::nativeHooks.openSettings);
    EXPECT_TRUE(UtilGrent::nativeHooks.clonedMaterial);
    // The binding layer's folders follow the application's.
    EXPECT_EQ(LuaConst::luaDir, Zemble::Application::dataPath() + "/Game/Lua");
    EXPECT_EQ(LuaConst::luaResDir, Zemble::Application::persistentDataPath() + "/Android/Lua");

    // A scene LOD object without LOD data leaves its renderers to the scene optimisation.
    Zemble::Ref<Zemble::GameObject> plain(Zemble::GameObject::Create("NoLod"));
    std::vector<Zemble::Renderer*> streamed;
    EXPECT_FALSE(SceneOptimize::hooks().lodRenderers(plain.get(), streamed));

    // The download writer's figures reach the overlay's statistics: a game stop in debug mode
    // clears their totals.
    auto& stats = Takrel::DownloadStats::Shared();
    stats.writtenTotal = 5;
    stats.completedTotal = 2;
    DownloadBufferMgr::SetIsDebug(true);
    DownloadBufferMgr::OnGameStop();
    DownloadBufferMgr::SetIsDebug(false);
    EXPECT_EQ(stats.writtenTotal, 0);
    EXPECT_EQ(stats.completedTotal, 0);
}

// The UI toolkit opens its shared package bundle through start-up's hook: the "plixsource" file
// of the streaming assets.
TEST(HostStartupTest, TheToolkitsSharedPackageBundleIsTheStreamingAssetsPlixsource) {
    namespace fs = std::filesystem;
    Zemble::FrameStepper frames;
    HostStartup::Install();
    const fs::path dir = fs::temp_directory_path() / ("startup_plix_" + std::to_string(::getpid()));
    fs::create_directories(dir / "src/Assets/UI");
    std::ofstream(dir / "src/Assets/UI/Login.txt") << "login description";
    std::ofstream(dir / "src/bundles.json") << R"({"bundles": {"ui/shared": ["Assets/UI/Login.txt"]}})";
    ASSERT_TRUE(Packer::BundlePacker().Pack((dir / "src").string(), (dir / "out").string()).ok);
    fs::create_directories(dir / "streaming");
    for (const auto& e : fs::directory_iterator(dir / "out/AssetBundle/ui"))
        if (e.path().filename().string().rfind("shared-", 0) == 0) fs::copy_file(e.path(), dir / "streaming/plixsource");
    Zemble::Application::SetStreamingAssetsPath((dir / "streaming").string());
    auto package = Paper::Package::AddPackage("Login");
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->data, "login description");
    Paper::Package::RemoveAllPackages();
    Zemble::AssetBundle::UnloadAllAssetBundles(true);
    Zemble::Application::SetStreamingAssetsPath("");
    fs::remove_all(dir);
}
