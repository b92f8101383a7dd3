/*
 * Runs the program's real start-up wiring and checks it from the outside: the hooks left in the
 * services tables, the order of the render steps, and the behaviour that crosses from one layer to
 * another. HostStartup::Install fills the tables of the layers below, while RunRenderLoadHooks
 * fills the pipeline's module table and the list of executers. These tables and the singletons
 * behind them live for the whole process, so tests that change them put them back before they end.
 * The largest test walks a list of the expected entries and resets one table at a time to prove
 * that each reset empties its own table and no other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "actors/ActorServices.h"
#include "actors/movement/GrassTouchSeam.h"
#include "app/startup/HostStartup.h"
#include "boot/BootServices.h"
#include "boot/DownloadBufferMgr.h"
#include "boot/DownloadStats.h"
#include "boot/LuaConst.h"
#include "devtools/DevtoolsServices.h"
#include "framework/ui/FrameworkUIServices.h"
#include "net/NetTaskScheduler.h"
#include "render/modules/SRPScheduler.h"
#include "scene/SceneServices.h"
#include "ui/GameUIServices.h"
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
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/environment/daynight/SimpleDayNightManager.h"
#include "ui/HUDDraw.h"
#include "tools/bundle-packer/BundlePacker.h"
#include "platform/engine/assets/AssetBundle.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "platform/uikit/Package.h"

using namespace Vesk::Rendering::SRP;

// The order is compared by address against the module singletons, so an extra step, a missing one
// or two swapped ones fail alike.
TEST(HostStartupTest, RenderModulesRunAsStepsInTheEnginesOrder) {
    Zemble::Application::SetIsPlaying(true);
    HostStartup::RunRenderLoadHooks();
    std::vector<IExecute*> order;
    // An item may have no executer. Those are passed over, and only real steps take part in the
    // comparison.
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
    // Asserted rather than expected, because both entries are called below and an empty one has
    // nothing to call.
    ASSERT_TRUE(DevtoolsServices::Get().addSceneDriver);
    ASSERT_TRUE(SceneServices::Get().loadGameObject);
    // No development bundle is loaded: the loader reports the template missing.
    EXPECT_EQ(SceneServices::Get().loadGameObject("scenes_prefab", "CameraFollow.prefab"), nullptr);
    Zemble::Ref<Zemble::GameObject> main(Zemble::GameObject::Create("Main"));
    // The driver is added to the object handed in, so looking up the component on the same object
    // shows that the hook did its work.
    DevtoolsServices::Get().addSceneDriver(main.get());
    EXPECT_NE(main->GetComponent<Takrel::RuntimeSceneDriver>(), nullptr);
}

TEST(HostStartupTest, MoveableObjectsGrassTouchReachesTheTerrainsTouchEffect) {
    Zemble::FrameStepper frames;
    HostStartup::Install();
    // The actors' side sees only this abstract effect. The test reaches the concrete terrain
    // effect by a second route, the terrain effect list, and so proves that both ends are the same
    // object.
    std::shared_ptr<Takrel::GrassTouchSeam::Effect> effect = Takrel::GrassTouchSeam::MakeEffect();
    ASSERT_TRUE(effect);
    std::vector<Terrain::ITerrainEffect*> touches;
    Terrain::TerrainEffects::Instance().CollectByType(Terrain::TerrainEffectType::Touch, touches);
    // Exactly one is expected, so a touch effect left behind by another test would fail here. That
    // is why this test removes its own at the end.
    ASSERT_EQ(touches.size(), 1u);
    auto* touch = dynamic_cast<Terrain::TerrainDetailTouchEffect*>(touches[0]);
    ASSERT_NE(touch, nullptr);
    Zemble::Ref<Zemble::GameObject> walker(Zemble::GameObject::Create("Walker"));
    // Added through the seam, then counted on the terrain's object: one toucher after the add,
    // none after the remove.
    effect->AddToucher(walker->transform());
    ASSERT_EQ(touch->touchers.size(), 1u);
    effect->RemoveToucher(walker->transform());
    EXPECT_TRUE(touch->touchers.empty());
    // Making the effect entered it in the terrain effects singleton, which outlives this test, so
    // it has to be taken out explicitly.
    Takrel::GrassTouchSeam::RemoveEffect(*effect);
    // Emptied first, so the check below sees only what this second collection finds.
    touches.clear();
    Terrain::TerrainEffects::Instance().CollectByType(Terrain::TerrainEffectType::Touch, touches);
    EXPECT_TRUE(touches.empty()) << "a removed effect leaves the terrain effects";
}

namespace {

// Every services table of the folders below start-up, with every entry the program must fill:
// an empty entry is skipped without a word, so a missed one would only show as a feature that
// quietly does nothing.
struct Entry {
    const char* name;
    // Asks the live table at the moment of the call. The list of entries is built once but queried
    // before and after resets, so a stored answer would go stale.
    std::function<bool()> set;
};
// One services table: the name used in failure messages, the entries that must be filled, and the
// function that empties it. A new hook in a services table is covered by this test only once it is
// listed in Tables().
struct Table {
    const char* name;
    std::vector<Entry> entries;
    std::function<void()> reset;
};

// The entry's name is the member path as written: ENTRY(BootServices, facts.channelId) is reported
// as "BootServices::facts.channelId is empty". The path may be nested, since it is pasted after
// Get() with a dot.
#define ENTRY(T, e) Entry{#e, [] { return static_cast<bool>(T::Get().e); }}
// A moment holds a list of handlers instead of a single function, so it counts as set when its
// list is not empty. The enum value serves as the index into the moments.
#define MOMENT(m) Entry{"moment " #m, [] { return !BootServices::Get().moments[static_cast<size_t>(GameLifecycle::Moment::m)].empty(); }}
// Expands to two entries: LIFECYCLE(LODs) checks both LODs.initialize and LODs.dispose, so a
// module with only half its lifecycle filled is still reported.
#define LIFECYCLE(e) ENTRY(PipelineModules, e.initialize), ENTRY(PipelineModules, e.dispose)

const std::vector<Table>& Tables() {
    // Built on the first call and shared by later ones. The reset test compares tables by address,
    // which works only because every call returns the same vector.
    static const std::vector<Table> tables = {
        {"BootServices",
         {MOMENT(BeginGame), MOMENT(Startup), MOMENT(Update), MOMENT(GUI), MOMENT(Restarting), MOMENT(Stop),
          ENTRY(BootServices, startGate), ENTRY(BootServices, facts.channelId), ENTRY(BootServices, facts.initUrl),
          ENTRY(BootServices, facts.initData), ENTRY(BootServices, facts.deviceId), ENTRY(BootServices, facts.outputLog),
          ENTRY(BootServices, facts.useLocalLuaFiles), ENTRY(BootServices, facts.recordLuaFileTime),
          ENTRY(BootServices, facts.framePicture), ENTRY(BootServices, forceResetCamera),
          ENTRY(BootServices, takeCameraPicture), ENTRY(BootServices, pickGalleryPicture), ENTRY(BootServices, cropSquare),
          ENTRY(BootServices, openSettings), ENTRY(BootServices, clonedMaterial), ENTRY(BootServices, tracerFactory),
          ENTRY(BootServices, dynamicAtlasManager), ENTRY(BootServices, scriptBinder)},
         BootServices::Reset},
        {"FrameworkUIServices", {ENTRY(FrameworkUIServices, onClick)}, FrameworkUIServices::Reset},
        {"GameUIServices",
         {ENTRY(GameUIServices, objectNameQuery), ENTRY(GameUIServices, mainCameraQuery), ENTRY(GameUIServices, uiCameraQuery),
          ENTRY(GameUIServices, clonedMaterialQuery), ENTRY(GameUIServices, resumeSharedMaterialsCall),
          ENTRY(GameUIServices, hudMaterialQuery), ENTRY(GameUIServices, uiEffectCounter),
          ENTRY(GameUIServices, startup.onUIMouseClickEffect), ENTRY(GameUIServices, startup.gameRootExists),
          ENTRY(GameUIServices, startup.luaClearCache), ENTRY(GameUIServices, startup.restart),
          ENTRY(GameUIServices, startup.storedName)},
         GameUIServices::Reset},
        {"ActorServices",
         {ENTRY(ActorServices, isEnableGPUInstancing), ENTRY(ActorServices, makeGrassTouchEffect),
          ENTRY(ActorServices, removeGrassTouchEffect)},
         ActorServices::Reset},
        {"SceneServices",
         {ENTRY(SceneServices, loadGameObject), ENTRY(SceneServices, lodRenderers), ENTRY(SceneServices, lodCulling)},
         SceneServices::Reset},
        {"DevtoolsServices", {ENTRY(DevtoolsServices, refreshRenderOrder), ENTRY(DevtoolsServices, addSceneDriver)},
         DevtoolsServices::Reset},
        {"PipelineModules",
         {LIFECYCLE(Loaders), LIFECYCLE(Effects), LIFECYCLE(BoundsCullings), LIFECYCLE(SceneObjBoundsCullings),
          LIFECYCLE(SRPActors), LIFECYCLE(GPUInstances), LIFECYCLE(SRPScheduler), LIFECYCLE(LODs), LIFECYCLE(Terrains),
          LIFECYCLE(Clusters), ENTRY(PipelineModules, schedulerTick), ENTRY(PipelineModules, addFrameListener),
          ENTRY(PipelineModules, setRoutineHost), ENTRY(PipelineModules, hudDraw), ENTRY(PipelineModules, cullings),
          ENTRY(PipelineModules, cullingsAttributeFlag), ENTRY(PipelineModules, generateHiZ),
          ENTRY(PipelineModules, effectsAttributeFlag), ENTRY(PipelineModules, actorsAttributeFlag),
          ENTRY(PipelineModules, drawGPUInstances), ENTRY(PipelineModules, drawClusters), ENTRY(PipelineModules, drawTerrains),
          ENTRY(PipelineModules, drawClustersDepthMap), ENTRY(PipelineModules, disposeAllTerrains),
          ENTRY(PipelineModules, createAssetBundleLoader), ENTRY(PipelineModules, onAssetBundleLoaded),
          ENTRY(PipelineModules, setIsABMode), ENTRY(PipelineModules, releaseAssetBundleLoader),
          ENTRY(PipelineModules, isNight)},
         PipelineModules::Reset},
    };
    return tables;
}

#undef LIFECYCLE
#undef MOMENT
#undef ENTRY

// Installs the program's tables again; the pipeline's, which the render start fills once per
// process, from a copy.
void Reinstall(const PipelineModules& modules) {
    HostStartup::Install();
    // The argument must be a copy taken while the table was full. Passing the live table after its
    // reset would install the empty entries again.
    PipelineModules::Install(modules);
}

} // namespace

TEST(HostStartupTest, StartUpFillsEveryEntryOfEveryTableAndEachResetEmptiesItsOwn) {
    Zemble::FrameStepper frames;
    Zemble::Application::SetIsPlaying(true);
    HostStartup::Install();
    HostStartup::RunRenderLoadHooks();
    // Copied by value before the first reset, since running the render hooks again would not
    // refill the table.
    const PipelineModules modules = PipelineModules::Get();
    // The starting point for the resets below: an entry that was empty from the outset would make
    // their "emptied" result meaningless.
    for (const Table& table : Tables())
        for (const Entry& entry : table.entries) EXPECT_TRUE(entry.set()) << table.name << "::" << entry.name << " is empty";
    // The server connection's scheduler is the render modules' one.
    ASSERT_TRUE(Modules::NetTaskScheduler::IsInstalled());
    // Compared by address: an equal but separate scheduler would not do, because work queued on
    // one would not be run by the other.
    EXPECT_EQ(&Modules::NetTaskScheduler::Current(), &Modules::SRPScheduler::Instance());

    // Each round empties one table and then checks the entries of all of them. After
    // GameUIServices::Reset, for example, the GameUIServices entries must read false and those of
    // the other tables true, so a reset that reaches too far fails just like one that leaves
    // something behind.
    for (const Table& reset : Tables()) {
        reset.reset();
        for (const Table& table : Tables())
            for (const Entry& entry : table.entries)
                EXPECT_EQ(entry.set(), &table != &reset) << "after " << reset.name << "::Reset, " << table.name << "::" << entry.name;
        // Without this the table emptied in this round would still be empty in the next, where its
        // entries are expected to be set.
        Reinstall(modules);
    }

    // The engine's last shutdown step empties them all.
    HostStartup::ResetServices();
    for (const Table& table : Tables())
        for (const Entry& entry : table.entries) EXPECT_FALSE(entry.set()) << table.name << "::" << entry.name;
    // Leaves the tables full for the tests that run later in the same process.
    Reinstall(modules);
}

// The pipeline's night shadow settings follow the day-night cycle's state, through the module
// table the render start fills.
TEST(HostStartupTest, ThePipelinesNightShadowMaskFollowsTheDayNightState) {
    using Vesk::Rendering::SRP::QualitySettingOverride;
    Zemble::FrameStepper frames;
    HostStartup::RunRenderLoadHooks();
    ASSERT_TRUE(PipelineModules::Get().isNight);
    auto& state = Vesk::Rendering::SimpleDayNight::SimpleDayNightManager::Instance();
    // The state is shared by the process, so day is set explicitly and not assumed.
    state.SetIsNight(false);
    // Two different masks, so the value returned shows which of them was chosen: 11 by day, 22 by
    // night.
    QualitySettingOverride::SetOverrideDayShadowRenderingLayerMask(11);
    QualitySettingOverride::SetOverrideNightShadowRenderingLayerMask(22);
    Vesk::Rendering::SRP::PipelineContext context(nullptr);
    EXPECT_EQ(QualitySettingOverride::GetOverrideShadowRenderingLayerMask(context), 11);
    // Only the state changes here. The same context then has to give the other mask, which shows
    // that the night flag is asked for on each query.
    state.SetIsNight(true);
    EXPECT_EQ(QualitySettingOverride::GetOverrideShadowRenderingLayerMask(context), 22);
    // Both the day-night state and the overrides would otherwise carry over into later tests.
    state.SetIsNight(false);
    QualitySettingOverride::ResetOverrides();
}

// The seams of the layers below start-up reach what they should.
TEST(HostStartupTest, InstallFillsTheSeamsOfTheLayersBelow) {
    Zemble::FrameStepper frames;
    HostStartup::Install();
    // The binding layer's folders follow the application's.
    EXPECT_EQ(LuaConst::luaDir, Zemble::Application::dataPath() + "/Game/Lua");
    EXPECT_EQ(LuaConst::luaResDir, Zemble::Application::persistentDataPath() + "/Android/Lua");

    // A scene LOD object without LOD data leaves its renderers to the scene optimisation.
    Zemble::Ref<Zemble::GameObject> plain(Zemble::GameObject::Create("NoLod"));
    std::vector<Zemble::Renderer*> streamed;
    EXPECT_FALSE(SceneServices::Get().lodRenderers(plain.get(), streamed));

    // The download writer's figures reach the overlay's statistics: a game stop in debug mode
    // clears their totals.
    auto& stats = Takrel::DownloadStats::Shared();
    // The totals start above zero so that the zeros below can only come from the reset.
    stats.writtenTotal = 5;
    stats.completedTotal = 2;
    DownloadBufferMgr::SetIsDebug(true);
    DownloadBufferMgr::OnGameStop();
    // Debug mode is a setting of the whole manager, so it is switched off again for the tests that
    // follow.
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
    // The process id keeps test programs running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("startup_plix_" + std::to_string(::getpid()));
    fs::create_directories(dir / "src/Assets/UI");
    // The stream is a temporary that closes at the end of the statement, so the packer reads
    // complete files.
    std::ofstream(dir / "src/Assets/UI/Login.txt") << "login description";
    std::ofstream(dir / "src/bundles.json") << R"({"bundles": {"ui/shared": ["Assets/UI/Login.txt"]}})";
    ASSERT_TRUE(Packer::BundlePacker().Pack((dir / "src").string(), (dir / "out").string()).ok);
    fs::create_directories(dir / "streaming");
    // The packer appends a suffix of its own to the bundle's name, so the file is found by its
    // "shared-" prefix and copied under the fixed name the hook opens.
    for (const auto& e : fs::directory_iterator(dir / "out/AssetBundle/ui"))
        if (e.path().filename().string().rfind("shared-", 0) == 0) fs::copy_file(e.path(), dir / "streaming/plixsource");
    // Has to be set before AddPackage, which opens the shared bundle from this folder.
    Zemble::Application::SetStreamingAssetsPath((dir / "streaming").string());
    auto package = Paper::Package::AddPackage("Login");
    ASSERT_NE(package, nullptr);
    // The package carries the text written to Login.txt above, so the bytes went through packing,
    // the hook and the toolkit unchanged.
    EXPECT_EQ(package->data, "login description");
    // The packages go first, then the bundles they came from, and the files on disk last.
    Paper::Package::RemoveAllPackages();
    Zemble::AssetBundle::UnloadAllAssetBundles(true);
    Zemble::Application::SetStreamingAssetsPath("");
    fs::remove_all(dir);
}
