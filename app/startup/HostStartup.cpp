#include "app/startup/HostStartup.h"

#include "app/startup/DynamicAtlasFacadeAdapter.h"
#include "app/startup/GrassTouchInstall.h"

#include "render/materials/GPUInstancingOrderGroup.h"
#include "render/materials/MaterialMgr.h"
#include "render/materials/ShaderKeywordExtensions.h"
#include "actors/ActorServices.h"
#include "actors/PhysicsMgr.h"
#include "boot/AuditPlixABLoad.h"
#include "boot/BootServices.h"
#include "boot/DownloadStats.h"
#include "boot/EncryptMgr.h"
#include "boot/events/EventDispatcher.h"
#include "boot/GameLifecycle.h"
#include "boot/GameRoot.h"
#include "boot/LuaConst.h"
#include "boot/LuaReRegister.h"
#include "boot/LuaTracertTool.h"
#include "boot/UtilGrent.h"
#include "ui/HUDDraw.h"
#include "ui/NativeCall.h"
#include "devtools/DevtoolsServices.h"
#include "devtools/RuntimeGUIMgr.h"
#include "devtools/RuntimeGUIResMgr.h"
#include "devtools/RuntimeReconnect.h"
#include "devtools/Tracert.h"
#include "framework/native/ChannelAgent.h"
#include "framework/native/DeviceTool.h"
#include "framework/ui/FrameworkUIServices.h"
#include "framework/ui/views/RichTextGroup.h"
#include "platform/engine/input/Screen.h"
#include "platform/lua/LuaFileLoader.h"
#include "platform/uikit/Package.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "render/modules/ModulesLoadHook.h"
#include "render/modules/SRPScheduler.h"
#include "render/modules/lod/SRPSceneLOD.h"
#include "render/modules/lod/SceneLODsData.h"
#include "render/modules/cluster/ClusterLoadHook.h"
#include "render/modules/lod/LodLoadHook.h"
#include "render/modules/terrain/TerrainLoadHook.h"
#include "scene/CameraCullObjMgr.h"
#include "render/environment/daynight/SimpleDayNightManager.h"
#include "render/environment/features/FeatureShaderPrograms.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/driver/PipelineDataTypes.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "render/pipeline/settings/QzFeaturesSettings.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "framework/assets/TexturePool.h"
#include "framework/assets/SpritePool.h"
#include "framework/assets/ScriptablePool.h"
#include "framework/assets/PrefabPool.h"
#include "framework/assets/MaterialPool.h"
#include "framework/assets/FontPool.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/ScriptableAudioItemLoader.h"
#include "render/pipeline/driver/SRPManager.h"
#include "scene/CameraFollow.h"
#include "scene/RuntimeSceneDriver.h"
#include "scene/SceneServices.h"
#include "scene/SceneOptimizeMgr.h"
#include "render/ordering/EffectOrderGroup.h"
#include "render/ordering/ObjectNameMgr.h"
#include "ui/FontTextureReBuild.h"
#include "ui/GameUIServices.h"
#include "ui/OverrideOrderGroupMgr.h"
#include "ui/PhotoTool.h"
#include "platform/lua/LuaState.h"
#include "scripting/registry/DelegateFactory.h"
#include "scripting/registry/LuaBinder.h"

namespace {

// With the developer GUI open the first start waits for its login window, unless a quick
// reconnect is under way; with it closed its cached choices are dropped.
void DeveloperStartGate(GameRoot&, std::function<void()> begin) {
    auto& gui = RuntimeGUIMgr::Instance();
    if (!gui.IsGUIOpening()) {
        gui.DelAllCache();
        begin();
        return;
    }
    Zemble::Screen::SetFullScreen(false);
    gui.Init();
    ZLua::Variant quick = UtilGrent::GetCacheData("is_quick_reconnect_ing");
    if (quick.GetKind() == ZLua::Variant::Kind::Boolean && quick.Boolean()) {
        begin();
        return;
    }
    if (GameRoot::gameStarted()) {
        begin();
        return;
    }
    gui.ShowLoginWindow(std::move(begin));
}

// Records the file's time and serves the developer's Lua folder: the folder the developer
// options name goes first on the file loader's search path.
void RecordDeveloperLuaFile(const std::string& name) {
    auto& reconnect = RuntimeReconnect::Instance();
    reconnect.RecordLuaFileTime(name);
    const std::string& root = reconnect.luaRoot();
    if (root.empty()) return;
    auto& loader = ZLua::LuaFileLoader::Instance();
    const auto& paths = loader.SearchPaths();
    // The loader keeps a folder as its "?.lua" pattern.
    if (!paths.empty() && (paths.front() == root || paths.front() == root + "/?.lua")) return;
    loader.RemoveSearchPath(root);
    std::vector<std::string> rest = paths;
    for (const auto& path : rest) loader.RemoveSearchPath(path);
    loader.AddSearchPath(root);
    for (const auto& path : rest) loader.AddSearchPath(path);
}

// A restart unloads every bundle and every object loaded from them behind the asset pipeline's
// back: a pipeline left running would wait for ever on bundles that are gone. So a start that
// finds the pipeline running (a restart) begins it again: the pools give back what they held,
// the pipeline forgets its bundles, and the shipped manifest is read anew.
void RestartAssetPipeline() {
    if (!Takrel::AssetManager::IsRunning()) return;
    Takrel::ResetAssetPools();
    Takrel::AssetManager::Reset();
    Takrel::EnsureAssetPipeline();
}

} // namespace

void HostStartup::Install() {
    using Moment = GameLifecycle::Moment;
    // The renderer wrapper's keyword names, before any object can draw.
    Takrel::ShaderKeywordExtensions::Initialize();

    // ---- the game UI ----
    GameUIServices ui;
    // HUD followers project through the pipeline's main and UI cameras.
    ui.mainCameraQuery = [] { return Vesk::Rendering::SRP::Cameras::GetMainCamera(); };
    ui.uiCameraQuery = [] { return Vesk::Rendering::SRP::Cameras::GetUICamera(); };
    // UI effects change the material manager's per-renderer copies and count towards the
    // pipeline's UI bloom switch.
    ui.clonedMaterialQuery = [](Zemble::Renderer* r) { return MaterialMgr::Instance().GetClonedMaterial(r); };
    ui.resumeSharedMaterialsCall = [](Zemble::Renderer* r) { MaterialMgr::Instance().ResumeSharedMaterials(r); };
    // HUD graphics copy the active pipeline asset's HUD material.
    ui.hudMaterialQuery = []() -> Zemble::Material* {
        auto* asset = dynamic_cast<Vesk::Rendering::SRP::VeskRenderPipelineAsset*>(Zemble::GraphicsSettings::currentRenderPipeline());
        return asset ? asset->defaultHUDUIMaterial() : nullptr;
    };
    ui.uiEffectCounter = [](int delta) { Vesk::Rendering::SRP::PipelineQualityManager::Instance().AddUIEffectCount(delta); };
    // Shared orders key by the cached object names.
    ui.objectNameQuery = [](Zemble::Object* obj) { return ObjectNameMgr::Instance().GetObjectName(obj); };
    // Start-up's services to the game UI, live once the game root has awoken (its instance is
    // set in Awake); before that, and after it goes: no effect, no root, nothing cleared, no
    // restart, stored names equal to the paths.
    ui.startup.onUIMouseClickEffect = [](Zemble::GameObject* effectObject, const std::vector<Zemble::GameObject*>& effects,
                                         Zemble::Component* canvas, Zemble::Transform* transform) {
        if (!GameRoot::Instance()) return;
        if (EventDispatcher* events = EventDispatcher::Instance()) events->OnUIMouseClickEffect(effectObject, effects, canvas, transform);
    };
    ui.startup.gameRootExists = [] { return GameRoot::Instance() != nullptr; };
    ui.startup.luaClearCache = [] {
        GameRoot* root = GameRoot::Instance();
        return root && root->LuaClearCache();
    };
    ui.startup.restart = [] {
        if (GameRoot* root = GameRoot::Instance()) root->Restart();
    };
    ui.startup.storedName = [](const std::string& path) { return GameRoot::Instance() ? EncryptMgr::GetEncryptPath(path) : path; };
    GameUIServices::Install(std::move(ui));

    // ---- the developer tools ----
    DevtoolsServices devtools;
    // Loaded effects take their name's offset.
    devtools.refreshRenderOrder = [](Zemble::GameObject* obj) { EffectOrderGroup::RefreshRenderOrder(obj); };
    devtools.addSceneDriver = [](Zemble::GameObject* main) { main->AddComponent<Takrel::RuntimeSceneDriver>(); };
    DevtoolsServices::Install(std::move(devtools));

    // ---- the scene ----
    SceneServices scene;
    // The developer scene loader drives a loaded map with the test driver, whose templates come
    // from the development bundles.
    scene.loadGameObject = [](const std::string& bundle, const std::string& asset) {
        return RuntimeGUIResMgr::Instance().LoadGameObject(bundle, asset);
    };
    // The scene LOD streams the renderers its data's transform paths reach from its culling root;
    // the scene optimisation leaves those to it and switches its culling.
    scene.lodRenderers = [](Zemble::GameObject* lodObject, std::vector<Zemble::Renderer*>& out) {
        auto* lod = lodObject ? lodObject->GetComponent<Vesk::Rendering::SRP::LOD::SRPSceneLOD>() : nullptr;
        Zemble::GameObject* root = lod ? lod->GetLodCullingRoot() : nullptr;
        if (!lod || !lod->lodData || !root) return false;
        for (const auto& path : lod->lodData->transformPaths) {
            Zemble::Transform* at = root->transform();
            for (int32_t index : path.path) {
                at = (index >= 0 && index < at->childCount()) ? at->GetChild(index) : nullptr;
                if (!at) break;
            }
            if (!at) continue;
            if (auto* renderer = at->gameObject()->GetComponent<Zemble::Renderer>()) out.push_back(renderer);
        }
        return true;
    };
    scene.lodCulling = [](Zemble::GameObject* lodObject, bool enable) {
        if (auto* lod = lodObject ? lodObject->GetComponent<Vesk::Rendering::SRP::LOD::SRPSceneLOD>() : nullptr)
            lod->SetCullingEnabled(enable);
    };
    SceneServices::Install(std::move(scene));

    // ---- the actors ----
    ActorServices actors;
    // Actors keep instanced draws together only while the scene optimisation allows instancing.
    actors.isEnableGPUInstancing = [] { return SceneOptimizeMgr::GetIsEnableGPUInstancing(); };
    // Moveable objects bend the terrain's grass.
    Takrel::GrassTouchInstall::Fill(actors);
    ActorServices::Install(std::move(actors));

    // ---- the UI framework ----
    FrameworkUIServices framework;
    // UI clicks sound through the scripts' "PlayAudio" of the running game.
    framework.onClick = [](const std::string& group, const std::string& name) {
        if (GameRoot* root = GameRoot::Instance()) root->PlayAudio(group, name);
    };
    FrameworkUIServices::Install(std::move(framework));

    // ---- boot ----
    BootServices boot;
    boot.forceResetCamera = [] { CameraFollow::ForceResetMainCamera(); };
    // The scripts' photo calls reach the device through the game UI's native calls.
    boot.takeCameraPicture = [](BootServices::TextureCallback cb) { NativeCall::TakeCameraPicture(std::move(cb)); };
    boot.pickGalleryPicture = [](BootServices::TextureCallback cb) { NativeCall::PickGalleryPicture(std::move(cb)); };
    boot.cropSquare = [](Zemble::Texture2D* image, std::function<void(bool, Zemble::Texture2D*)> done) {
        NativeCall::CropSquarePhoto(image, std::move(done));
    };
    boot.openSettings = [] { NativeCall::OpenSettings(); };
    boot.clonedMaterial = [](Zemble::Renderer* r) { return MaterialMgr::Instance().GetClonedMaterial(r); };
    boot.tracerFactory = [] { return std::make_shared<Tracert>(); };
    DynamicAtlasFacadeAdapter::Fill(boot);
    // Each new Lua state gets the host's classes: the binding registry, then the delegate
    // bridges.
    boot.scriptBinder = [](ZLua::LuaState& state) {
        Takrel::LuaBinder::Bind(state);
        Takrel::DelegateFactory::Init();
    };

    boot.facts.channelId = [] { return Takrel::ChannelAgent::GetChannelID(); };
    boot.facts.initUrl = [] { return Takrel::ChannelAgent::GetInitUrl(); };
    boot.facts.initData = [] { return Takrel::ChannelAgent::GetInitData(); };
    boot.facts.deviceId = [] { return Takrel::DeviceTool::GetDeviceID(); };
    boot.facts.outputLog = [] { return Takrel::ChannelAgent::GetOutlog(); };
    boot.facts.useLocalLuaFiles = [] {
        auto& gui = RuntimeGUIMgr::Instance();
        return gui.IsGUIOpening() && (gui.IsUseLocalLuaFile() || gui.IsDebugLuaAB());
    };
    boot.facts.recordLuaFileTime = RecordDeveloperLuaFile;
    boot.facts.framePicture = [](Zemble::Texture2D* picture, Zemble::Texture2D* frame) {
        return PhotoTool::AddFrame(picture, frame);
    };
    boot.startGate = DeveloperStartGate;

    boot.Add(Moment::BeginGame, [] { OverrideOrderGroupMgr::Instance().OnGameStartup(); });
    boot.Add(Moment::Startup, [] { OverrideOrderGroupMgr::Instance().OnGameStartup(); });
    boot.Add(Moment::Startup, [] { MaterialMgr::Instance().OnGameStartup(); });
    boot.Add(Moment::Startup, RestartAssetPipeline);

    boot.Add(Moment::Update, [] { FontTextureReBuild::Instance().Update(); });
    boot.Add(Moment::Update, [] { MaterialMgr::Instance().Update(); });
    boot.Add(Moment::Update, [] { RuntimeGUIMgr::Instance().Update(); });

    // The developer login comes before the scripts, which otherwise draw the GUI: the root's
    // GUI pass draws it (a second call in the same event does nothing).
    boot.Add(Moment::GUI, [] { RuntimeGUIMgr::Instance().OnGUI(); });

    boot.Add(Moment::Restarting, [] { Vesk::Rendering::SRP::SRPManager::Instance().OnGameStop(); });

    boot.Add(Moment::Stop, [] { OverrideOrderGroupMgr::Instance().OnGameStop(); });
    boot.Add(Moment::Stop, [] { MaterialMgr::Instance().OnGameStop(); });
    boot.Add(Moment::Stop, [] { CameraCullObjMgr::Instance().OnGameStop(); });
    boot.Add(Moment::Stop, [] { FontTextureReBuild::Instance().OnGameStop(); });
    boot.Add(Moment::Stop, [] { EffectOrderGroup::OnGameStop(); });
    boot.Add(Moment::Stop, [] { GPUInstancingOrderGroup::OnGameStop(); });
    boot.Add(Moment::Stop, [] { PhysicsMgr::Instance().OnGameStop(); });
    boot.Add(Moment::Stop, [] { Takrel::RichTextGroup::ClearPool(); });
    boot.Add(Moment::Stop, [] {
        if (RuntimeGUIMgr::Instance().IsGUIOpening()) RuntimeGUIMgr::Instance().OnGameStop();
    });
    BootServices::Install(std::move(boot));

    // ---- hooks of the engine's own parts, which are not tables ----
    // The binding layer's hook inside the creation of every Lua state: the engine's base object
    // class and the profiler markers, before the binding registry.
    LuaReRegister::Install();
    // Sounds named by bundle and asset load their items through the scriptable pool.
    Takrel::ScriptableAudioItemLoader::Install();
    // The server connection hands its main-thread work to the render modules' scheduler.
    Vesk::Rendering::SRP::Modules::NetTaskScheduler::Install(&Vesk::Rendering::SRP::Modules::SRPScheduler::Instance());
    // The binding layer's folders, from the application folders the client has set by now.
    LuaConst::Init();
    // The UI toolkit opens its shared package bundle through the scrambler-aware hook.
    Paper::Package::SetSharedBundleLoader([] { return AuditPlixABLoad::Load(); });
    // The download writer's figures fold into the overlay the root draws in debug mode.
    Takrel::DownloadStats::Attach();

    // The tables are emptied once the engine has torn everything down, so that nothing that
    // outlives the engine calls into parts that are gone. A restart keeps them.
    Zemble::Engine::AddShutdownStep(Zemble::ShutdownStage::StopServices, "services tables", ResetServices);
}

void HostStartup::ResetServices() {
    GameUIServices::Reset();
    DevtoolsServices::Reset();
    SceneServices::Reset();
    ActorServices::Reset();
    FrameworkUIServices::Reset();
    BootServices::Reset();
    Vesk::Rendering::SRP::PipelineModules::Reset();
}

void HostStartup::RunRenderLoadHooks() {
    using namespace Vesk::Rendering::SRP;
    static bool ran = false;
    if (ran) return;
    ran = true;
    // The pipeline's calls into the render modules and the game UI's HUD step, installed
    // before the engine starts.
    PipelineModules modules;
    Modules::ModulesLoadHook::Run(modules);
    HUDDraw::Fill(modules);
    Terrain::TerrainLoadHook::Run(modules);
    Cluster::ClusterLoadHook::Run(modules);
    LOD::LodLoadHook::Run(modules);
    // The quality override's night shadow settings follow the day-night cycle's state.
    modules.isNight = [] { return Vesk::Rendering::SimpleDayNight::SimpleDayNightManager::Instance().IsNight(); };
    PipelineModules::Install(std::move(modules));
    // The built-in shaders are the engine's reference programs, for the default asset and for
    // assets from bundles (quality levels), which cannot carry them.
    PipelineResources* builtin = PipelineResources::CreateDefault();
    // The features' reference programs (the tag-drawn passes' character shader, the lens
    // flare's material), so painted frames show them.
    FeatureShaderPrograms::FillDefaultMaterials(builtin->featureMaterials);
    VeskRenderPipelineAsset::SetFallbackBuiltinResources(builtin);
    // Every scene feature's name known and switched off until content switches it on: a
    // feature placed in a scene does not run, and no name is reported as unregistered. The
    // default asset carries them, and so does an asset from a bundle that names none.
    PipelineDataTypes::Register();
    auto* defaultFeatures = dynamic_cast<QzFeaturesSettings*>(Zemble::ScriptableObject::CreateInstance("QzFeaturesSettings"));
    if (defaultFeatures) defaultFeatures->SetName("QzFeaturesSettings");
    VeskRenderPipelineAsset::SetFallbackFeaturesSetting(defaultFeatures);
    if (!Zemble::GraphicsSettings::renderPipelineAsset()) {
        auto* asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        asset->SetName("VeskRenderPipelineAsset");
        asset->builtinResources = builtin;
        // A light that asks for shadows gets them: the main light's shadow map is drawn.
        asset->shadow.isSupportShadow = true;
        // Scene cameras may bloom, grade their colours and distort; a camera's volume profile
        // decides whether and how much.
        asset->postProcessing.scenePostProcessing = PostProcessingFlag::Bloom | PostProcessingFlag::ColorLut | PostProcessingFlag::Distortion;
        asset->featuresSetting = defaultFeatures;
        Zemble::GraphicsSettings::SetRenderPipelineAsset(asset);
    }
    SRPEngine::OnApplicationLoad();
}
