#include "boot/GameRoot.h"

#include <openssl/evp.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/BootServices.h"
#include "boot/DownloadBufferMgr.h"
#include "boot/DownloadStats.h"
#include "boot/EncryptMgr.h"
#include "boot/events/EventDispatcher.h"
#include "boot/GameLifecycle.h"
#include "boot/LuaConst.h"
#include "platform/tween/TweenDriver.h"
#include "boot/LuaLog.h"
#include "boot/LuaTracertTool.h"
#include "boot/UtilGrent.h"
#include "framework/core/LogSystem.h"
#include "framework/core/LogZemble.h"
#include "framework/core/Scheduler.h"
#include "platform/crashreport/VorpaAgent.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/audio/AudioSettings.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/lua/LuaCoroutine.h"
#include "platform/lua/LuaDebug.h"
#include "platform/lua/LuaLooper.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/NativeModules.h"

ZEMBLE_REGISTER_COMPONENT(GameRoot, ZEMBLE_FIELD(loadingPrefab))

using Zemble::Debug;
using Zemble::Format;

namespace {

constexpr const char* kPackageVersionKey = "GameRootPackageVersion";
constexpr const char* kCachedLuaManifest = "BundleCache/LuaAssetBundle/LuaAssetBundle.lua";

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Base64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

const char* OperatingSystemWord() {
    using Zemble::RuntimePlatform;
    switch (Zemble::Application::platform()) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor: return "windows";
    case RuntimePlatform::IPhonePlayer: return "ios";
    case RuntimePlatform::Android: return "android";
    default: return "unknown";
    }
}

std::string EscapedParam(const std::string& value) { return Zemble::WebRequest::EscapeURL(value); }

} // namespace

GameRoot::~GameRoot() {
    if (instance_.get() == this) instance_ = nullptr;
}

// ---------------------------------------------------------------- creation and first frame

void GameRoot::Awake() {
    ZLua::LuaDebug::Log("game root awake");
    UpdateLogEnable(false);

    if (!Zemble::GameObject::Find("Loading") && loadingPrefab) {
        auto* loading = Zemble::Object::Instantiate(loadingPrefab.get());
        if (loading) {
            std::string name = loading->name();
            ReplaceAll(name, "(Clone)", "");
            loading->SetName(name);
            Zemble::Object::DontDestroyOnLoad(loading);
        }
    }

    Zemble::VorpaAgent::ConfigDefault(GameLifecycle::ChannelId(), Zemble::Application::version(), "", 0);
    Zemble::VorpaAgent::InitWithAppId(crashReportAppId);
    Zemble::VorpaAgent::EnableExceptionHandler();

    instance_ = this;
    Zemble::Object::DontDestroyOnLoad(gameObject());

    // One console appender for the process: a new one per restart would repeat every line once
    // more after each restart.
    static const auto consoleAppender = std::make_shared<Takrel::LogZemble>();
    Takrel::LogSystem::RemoveAppender(consoleAppender);
    Takrel::LogSystem::AddAppender(consoleAppender);

    if (lowMemoryHandle_ >= 0) Zemble::Engine::RemoveNotificationListener(lowMemoryHandle_);
    lowMemoryHandle_ = Zemble::Engine::AddNotificationListener(Zemble::EngineNotification::LowMemory, [](bool) {
        if (GameRoot* root = Instance()) root->HandleLowMemory();
    });

    LimitScreenResolution(1080);

    // One process-wide handler that reaches the live root: subscribing again on every start
    // would call the scripts once per restart.
    static const Zemble::Delegate<void(bool)> audioHandler([](bool changed) {
        if (GameRoot* root = Instance()) root->OnAudioConfigurationChanged(changed);
    });
    Zemble::AudioSettings::OnAudioConfigurationChanged().Remove(audioHandler);
    Zemble::AudioSettings::OnAudioConfigurationChanged().Add(audioHandler);
}

void GameRoot::Start() {
    CheckPackageVersion();
    const GameLifecycle::StartGate& gate = GameLifecycle::startGate();
    if (!gate) {
        BeginGame();
        return;
    }
    Zemble::Ref<GameRoot> self(this);
    gate(*this, [self] {
        if (self) self->BeginGame();
    });
}

void GameRoot::CheckPackageVersion() {
    if (packageChecked_) return;
    packageChecked_ = true;
    const std::string version = Zemble::Application::version();
    if (version.empty()) {
        Debug::LogError(Format("Application Version is null {0} {1}", Zemble::Application::productName(),
                               Zemble::Application::installerName()));
        return;
    }
    const std::string old = Zemble::PlayerPrefs::GetString(kPackageVersionKey);
    if (!old.empty() && old == version) return;
    try {
        bool deleted = DeleteCachedLuaManifest();
        Zemble::PlayerPrefs::SetString(kPackageVersionKey, version);
        if (deleted)
            Debug::LogError(Format("[CheckPackageVersion]换包了删除缓存重启 OldVersion:{0} NewVersion:{1} ProductName:{2}", old,
                                   version, Zemble::Application::productName()));
    } catch (const std::exception& e) {
        Debug::LogError(Format("[CheckPackageVersion]删除lua缓存失败 Message:{0} OldVersion:{1} NewVersion:{2} ProductName:{3}",
                               e.what(), old, version, Zemble::Application::productName()));
    }
}

bool GameRoot::DeleteCachedLuaManifest() {
    namespace fs = std::filesystem;
    const std::string relative = EncryptMgr::IsEncryptAsset() ? EncryptMgr::GetEncryptPath(kCachedLuaManifest)
                                                              : std::string(kCachedLuaManifest);
    const std::string path = Zemble::Application::persistentDataPath() + "/" + relative;
    if (!fs::is_regular_file(path)) return false;
    fs::remove(path);  // throws filesystem_error on failure, which the check reports
    return true;
}

void GameRoot::BeginGame() {
    gameStarted_ = true;
    GameLifecycle::Run(GameLifecycle::Moment::BeginGame);
    StartGame();
}

void GameRoot::StartGame() {
    Debug::Log("gameroot start game");
    fixQueryPending_ = true;
    fixQueryCountdown_ = 30;
    GameLifecycle::Run(GameLifecycle::Moment::Startup);
    EncryptMgr::InitEncryptKey();
    luaLoader = std::make_unique<LuaBundleLoader>();
    luaState_ = std::make_shared<ZLua::LuaState>();
    lua_State* L = luaState_->L();
    ZLua::NativeModules::OpenStruct(L);
    LuaConst::openLuaSocket = true;
    ZLua::NativeModules::PreloadSocket(L);
    ZLua::NativeModules::OpenCJson(L);
    LuaLog::RegisterLogFunctions(*luaState_);
    luaState_->SetGlobal("AddLuaBundle", &GameRoot::AddLuaBundle);
    lua_settop(L, 0);
    if (const auto binder = BootServices::Get().scriptBinder) binder(*luaState_);
    else Debug::LogWarning("[GameRoot] no script binder installed: the scripts see no host classes");

    ZLua::LuaCoroutine::Register(*luaState_, this);
    looper_ = gameObject()->AddComponent<ZLua::LuaLooper>();
    looper_->SetLuaState(luaState_.get());

    luaState_->SetGlobal("ZEMBLE_2020", true);
    luaState_->SetGlobal("GAME_ASSETBUNDLE", true);
    luaState_->SetGlobal("ZEMBLE_ANDROID", true);
    luaLoader->SetupLuaLookup(*luaState_);
    luaState_->Start();

    // The start script may restart the game (or destroy this root): the state it ran on is
    // then the old game's, and its functions are never fetched.
    const std::shared_ptr<ZLua::LuaState> state = luaState_;
    const Zemble::Ref<GameRoot> self(this);
    try {
        Debug::Log("lib/startup lua");
        state->DoFile("lib/startup.lua");
        if (self && luaState_ == state) FetchLuaFunctions();
    } catch (const ZLua::LuaException& e) {
        Debug::LogError(e.what());
    }
}

EventDispatcher& GameRoot::Dispatcher() {
    if (EventDispatcher* dispatcher = EventDispatcher::Instance()) return *dispatcher;
    auto* go = Zemble::GameObject::Create("EventDispatcher");
    Zemble::Object::DontDestroyOnLoad(go);
    return *go->AddComponent<EventDispatcher>();
}

void GameRoot::FetchLuaFunctions() {
    auto& state = *luaState_;
    gameUpdate_ = state.GetFunction("GameUpdate");
    gameStop_ = state.GetFunction("GameStop");
    gameFocus_ = state.GetFunction("GameFocus");
    gamePause_ = state.GetFunction("GamePause");
    executeGm_ = state.GetFunction("ExecuteGm");
    checkMemoryLeak_ = state.GetFunction("CheckMemoryLeak");
    collectgarbage_ = state.GetFunction("Collectgarbage");
    getMainRoleLevel_ = state.GetFunction("GetMainRoleLevel");
    getDebugTrackback_ = state.GetFunction("GetDebugTrackback");
    sendInfoToLuaConsole_ = state.GetFunction("SendInfoToLuaConsole");
    gameClearCacheRestart_ = state.GetFunction("GameClearCacheRestart");
    EventDispatcher& events = Dispatcher();
    events.EnableGameObjAttachFunc = state.GetFunction("EnableGameObjAttachEvent");
    events.DisableGameObjAttachFunc = state.GetFunction("DisableGameObjAttachEvent");
    events.DestroyGameObjAttachFunc = state.GetFunction("DestroyGameObjAttachEvent");
    events.EnableLoadRawImageFunc = state.GetFunction("EnableLoadRawImageEvent");
    events.DisableLoadRawImageFunc = state.GetFunction("DisableLoadRawImageEvent");
    events.DestroyLoadRawImageFunc = state.GetFunction("DestroyLoadRawImageEvent");
    events.UIMouseClickEffectFunc = state.GetFunction("UIMouseClickEffectEvent");
    events.ProjectileSingleEffectFunc = state.GetFunction("ProjectileSingleEffectEvent");
    playAudio_ = state.GetFunction("PlayAudio");
    getRootNotice_ = state.GetFunction("GetRootNotice");
}

int GameRoot::AddLuaBundle(lua_State* L) {
    const char* luaFile = luaL_checkstring(L, 1);
    const char* bundlePath = luaL_checkstring(L, 2);
    bool added = false;
    {
        if (instance_ && instance_->luaLoader) {
            instance_->luaLoader->AddLuaBundle(luaFile, bundlePath);
            added = true;
        }
    }
    if (!added) return luaL_error(L, "AddLuaBundle: GameRoot has no Lua loader");
    return 0;
}

LuaBundleLoader& GameRoot::Loader() {
    if (!instance_) throw Zemble::InvalidOperationException("GameRoot is not running");
    if (!instance_->luaLoader) throw Zemble::InvalidOperationException("GameRoot has no Lua loader (restarting)");
    return *instance_->luaLoader;
}

std::shared_ptr<ZLua::LuaFunction> GameRoot::Alive(const std::shared_ptr<ZLua::LuaFunction>& fn) {
    return fn && fn->IsAlive() ? fn : nullptr;
}

// ---------------------------------------------------------------- per frame and notifications

void GameRoot::Update() {
    if (fixQueryPending_) {
        int32_t before = fixQueryCountdown_--;
        if (before <= 1) {
            fixQueryPending_ = false;
            try {
                RequestFixQuery();
            } catch (const Zemble::Exception& e) {
                Debug::LogWarning(std::string("[GameRoot] fix query not sent: ") + e.what());
            }
        }
    }
    if (luaState_) luaState_->Step();
    GameLifecycle::Run(GameLifecycle::Moment::Update);
    DownloadBufferMgr::Update();
}

void GameRoot::OnGUI() {
    if (DownloadBufferMgr::IsDebug()) Takrel::DownloadStats::Shared().DrawStats();
    GameLifecycle::Run(GameLifecycle::Moment::GUI);
}

void GameRoot::PlayAudio(const std::string& group, const std::string& name) {
    if (auto fn = Alive(playAudio_)) fn->Call(group, name);
}

void GameRoot::OnApplicationFocus(bool hasFocus) {
    if (!luaState_) return;
    if (auto fn = Alive(gameFocus_)) fn->Call(hasFocus);
}

void GameRoot::OnApplicationPause(bool paused) {
    if (!luaState_) return;
    if (auto fn = Alive(gamePause_)) fn->Call(paused);
}

void GameRoot::HandleLowMemory() {
    Collectgarbage("collect");
    if (luaState_) luaState_->Collect();
}

void GameRoot::OnAudioConfigurationChanged(bool deviceWasChanged) {
    if (deviceWasChanged) {
        Zemble::AudioConfiguration config = Zemble::AudioSettings::GetConfiguration();
        config.dspBufferSize = 64;
        Zemble::AudioSettings::Reset(config);
    }
    if (auto fn = Alive(getRootNotice_)) fn->Call(static_cast<int>(RootNoticeType::AudioDeviceChange));
}

void GameRoot::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

// ---------------------------------------------------------------- restart

void GameRoot::Restart() {
    // Asked again while it runs (a stop script that restarts): the same restart.
    if (restarting_) return;
    restarting_ = true;
    struct Done {
        ~Done() { restarting_ = false; }
    } done;
    // The stop script and the stop event may destroy this root: after them it is reached
    // through the handle only.
    const Zemble::Ref<GameRoot> self(this);
    Zemble::Ref<Zemble::GameObject> root(gameObject());
    Zemble::SceneManager::LoadScene(1);
    GameLifecycle::Run(GameLifecycle::Moment::Restarting);
    LuaTracertTool::Release();

    // Out of the root before any script runs, so nothing reaches the old state through it.
    std::shared_ptr<ZLua::LuaState> state = std::move(luaState_);
    luaState_.reset();
    if (state) {
        if (auto fn = Alive(gameStop_)) fn->Call();
        if (self) self->StopEvent.Invoke();
        // The old state's functions must not be called once it closes.
        if (EventDispatcher* events = EventDispatcher::Instance()) events->ReleaseLuaState();
        Takrel::Scheduler::Delay([state, root] { DeferredRestart(state, root); });
        if (self) self->luaLoader.reset();
    }

    // The old game's tweens stop where they are: their completions belong to a closed state,
    // and their targets may outlive the restart.
    Twine::Tweening::TweenDriver::KillAll();

    GameLifecycle::Run(GameLifecycle::Moment::Stop);
    DownloadBufferMgr::OnGameStop();

    Zemble::AssetBundle::UnloadAllAssetBundles(true);
    Zemble::Resources::UnloadUnusedAssets();

    if (self && self->looper_) Zemble::Object::Destroy(self->looper_.get());
}

void GameRoot::DeferredRestart(std::shared_ptr<ZLua::LuaState> state, Zemble::Ref<Zemble::GameObject> root) {
    if (state) state->Dispose();
    if (root) Zemble::Object::Destroy(root.get());
    Zemble::SceneManager::LoadScene(0);
}

// ---------------------------------------------------------------- script calls

void GameRoot::PruneLuaBundles() {
    if (!luaLoader) throw Zemble::InvalidOperationException("GameRoot has no Lua loader (restarting)");
    luaLoader->UnloadAllBundles();
}

void GameRoot::SetVorpaUserID(const std::string& userId) { Zemble::VorpaAgent::SetUserId(userId); }

void GameRoot::SetVorpaSceneID(int32_t sceneId) { Zemble::VorpaAgent::SetScene(sceneId); }

void GameRoot::UpdateLogEnable(bool disable) {
    if (disable) {
        Debug::SetLogEnabled(false);
        return;
    }
    Debug::SetLogEnabled(true);
    bool verbose = Debug::isDebugBuild() && GameLifecycle::OutputLog();
    Debug::SetFilterLogType(verbose ? Zemble::LogType::Log : Zemble::LogType::Error);
}

void GameRoot::LimitScreenResolution(int32_t maxShortSide) {
    int width = Zemble::Screen::width();
    int height = Zemble::Screen::height();
    if (width > height) {
        if (height <= maxShortSide) return;
        width = static_cast<int>(static_cast<float>(width) / static_cast<float>(height) * static_cast<float>(maxShortSide));
        height = maxShortSide;
    } else {
        if (width <= maxShortSide) return;
        height = static_cast<int>(static_cast<float>(height) / static_cast<float>(width) * static_cast<float>(maxShortSide));
        width = maxShortSide;
    }
    Zemble::Screen::SetResolution(width, height, true);
}

bool GameRoot::IsLuaFileExist(const std::string& name) { return Loader().HasLuaFile(name); }

std::string GameRoot::GetAliasResPath(const std::string& path) { return Loader().GetAliasName(path); }

std::string GameRoot::GetDebugTrackback() {
    auto fn = Alive(getDebugTrackback_);
    if (!fn) return {};
    std::string trace = fn->Invoke<std::string>();
    return Format("{0}   {1}", Zemble::Time::realtimeSinceStartup(), trace);
}

void GameRoot::OverrideLuaBundle(const std::string& luaFile, const std::string& bundlePath) {
    if (!luaLoader) throw Zemble::InvalidOperationException("GameRoot has no Lua loader (restarting)");
    luaLoader->RemapLuaBundle(luaFile, bundlePath);
}

void GameRoot::ExecuteGm(const std::string& command) {
    if (auto fn = Alive(executeGm_)) fn->Call(command);
}

double GameRoot::Collectgarbage(const std::string& option) {
    auto fn = Alive(collectgarbage_);
    return fn ? fn->Invoke<double>(option) : 0.0;
}

int32_t GameRoot::GetMainRoleLevel() {
    auto fn = Alive(getMainRoleLevel_);
    return fn ? fn->Invoke<int32_t>() : 0;
}

void GameRoot::LuaConsoleGm(const std::string& text) {
    if (auto fn = Alive(sendInfoToLuaConsole_)) fn->Call(text);
}

bool GameRoot::LuaClearCache() {
    auto fn = Alive(gameClearCacheRestart_);
    if (!fn) return false;
    fn->Call();
    return true;
}

// ---------------------------------------------------------------- fix query

std::string GameRoot::GetFixQueryUrl() {
    std::string address = GameLifecycle::InitUrl();
    if (address.empty()) address = devFixQueryUrl;
    else address = Split(address, ',').back();
    if (Debug::isDebugBuild()) address = devFixQueryUrl;
    return BuildQueryUrl(address);
}

std::string GameRoot::BuildQueryUrl(const std::string& address) {
    // Values are escaped: a channel or device id must not be able to add or change parameters.
    const std::string channel = EscapedParam(GameLifecycle::ChannelId());
    const std::string version = EscapedParam(Zemble::Application::version());
    const std::string device = EscapedParam(GameLifecycle::DeviceId());
    const std::string os = OperatingSystemWord();
    const bool plainForm = address.find('?') == std::string::npos;
    std::string url;
    if (plainForm) {
        url = Format("{0}?plat={1}&pkg={2}&device={3}&os={4}&speed=fast", address, channel, version, device, os);
    } else {
        url = address;
        ReplaceAll(url, "{{plat}}", channel);
        ReplaceAll(url, "{{pkg}}", version);
        ReplaceAll(url, "{{asset}}", "");
        ReplaceAll(url, "{{device}}", device);
        ReplaceAll(url, "{{os}}", os);
        ReplaceAll(url, "{{speed}}", "fast");
    }
    if (Debug::isDebugBuild()) return url;
    const std::string initData = GameLifecycle::InitData();
    if (!initData.empty()) {
        const std::string data = EscapedParam(Base64(initData));
        if (plainForm) url = Format("{0}&data={1}", url, data);
        else ReplaceAll(url, "{{data}}", data);
    }
    return url;
}

void GameRoot::RequestFixQuery() {
    if (fixQueryRequested_) return;
    fixQueryRequested_ = true;
    const std::string url = GetFixQueryUrl();
    if (url.find("http") == std::string::npos) return;
    SendFixQuery(url);
}

// The answer names the host whose fix script runs, so the query itself follows the script's
// rule: HTTPS with a verified certificate, plain HTTP only when allowed. A refused address
// counts as a failed query.
void GameRoot::SendFixQuery(const std::string& url) {
    if (!allowPlainHttpFixCode && url.rfind("https://", 0) != 0) {
        Debug::LogError("[GameRoot] fix query not sent: " + url + " is not an HTTPS address");
        TryFallbackQuery();
        return;
    }
    UtilGrent::RequestGetSecure(url, !allowPlainHttpFixCode, [](bool ok, const std::string& text) {
        if (GameRoot* root = Instance()) root->OnFixQueryResult(ok, text);
    });
}

void GameRoot::OnFixQueryResult(bool ok, const std::string& text) {
    if (ok && !text.empty()) {
        QueryData data = QueryData::Parse(text);
        if (!QueryData::IsEmpty(data)) {
            if (!QueryData::IsFixOpen(data)) return;
            const ParamList& params = *data.param_list;
            std::string address = params.update_url;
            if (!params.update_url2.empty()) {
                static std::mt19937 random{std::random_device{}()};
                if (random() % 2 == 0) address = params.update_url2;
            }
            const std::string codeUrl = Format("{0}/fixcode.lua", address);
            if (!allowPlainHttpFixCode && codeUrl.rfind("https://", 0) != 0) {
                Debug::LogError("[GameRoot] fix code not fetched: " + codeUrl + " is not an HTTPS address");
                return;
            }
            UtilGrent::RequestGetSecure(codeUrl, !allowPlainHttpFixCode, [text](bool ok2, const std::string& code) {
                RunFixCode(ok2, code, text);
            });
            return;
        }
    }
    TryFallbackQuery();
}

std::string GameRoot::NextFallbackUrl() {
    std::vector<std::string> urls;
    for (const char* key : {"client_save_init_urls", "fallback_init_urls"}) {
        std::string value = Zemble::PlayerPrefs::GetString(key);
        if (value.empty()) continue;
        for (auto& part : Split(value, '|')) urls.push_back(part);
    }
    if (fallbackUrlIndex_ >= static_cast<int32_t>(urls.size())) return {};
    return urls[static_cast<size_t>(fallbackUrlIndex_++)];
}

void GameRoot::TryFallbackQuery() {
    const std::string next = NextFallbackUrl();
    if (next.empty()) return;
    SendFixQuery(BuildQueryUrl(next));
}

void GameRoot::RunFixCode(bool ok, const std::string& code, const std::string& answer) {
    if (!ok || code.empty()) return;
    GameRoot* root = Instance();
    if (!root || !root->luaState_) return;
    try {
        root->luaState_->SetGlobal("QueryData", std::string_view(answer));
        root->luaState_->DoString(code, "LuaState.cs");
    } catch (const Zemble::Exception& e) {
        Debug::LogError(Format("FixCode Error: {0}", e.what()));
    }
}

GameRoot::QueryData GameRoot::QueryData::Parse(const std::string& text) {
    QueryData data;
    try {
        nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object()) throw std::runtime_error("JSON parse error: the answer is not an object");
        auto params = json.find("param_list");
        if (params != json.end() && params->is_object()) {
            ParamList list;
            auto text_of = [&](const char* key) {
                auto it = params->find(key);
                return it != params->end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            list.update_url = text_of("update_url");
            list.update_url2 = text_of("update_url2");
            auto switches = params->find("switch_list");
            if (switches != params->end() && switches->is_object()) {
                SwitchList sw;
                auto open = switches->find("open_fix");
                if (open != switches->end() && open->is_boolean()) sw.open_fix = open->get<bool>();
                list.switch_list = sw;
            }
            data.param_list = std::move(list);
        }
    } catch (const std::exception& e) {
        // The answer is untrusted and may be large: the log gets its start only.
        constexpr std::size_t kShown = 256;
        const std::string shown =
            text.size() <= kShown ? text : text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
        Debug::LogError(Format("[GameRoot OnFixCode] JsonUtility.FromJson Faild: log:{0}\t json:{1}", e.what(), shown));
        return QueryData();
    }
    return data;
}

bool GameRoot::QueryData::IsEmpty(const QueryData& data) {
    return !data.param_list || !data.param_list->switch_list || data.param_list->update_url.empty();
}

bool GameRoot::QueryData::IsFixOpen(const QueryData& data) {
    if (Debug::isDebugBuild()) return true;
    return data.param_list && data.param_list->switch_list && data.param_list->switch_list->open_fix;
}

void GameRoot::ResetProcessStateForTests() {
    gameStarted_ = false;
    packageChecked_ = false;
    fixQueryRequested_ = false;
    fallbackUrlIndex_ = 0;
    instance_ = nullptr;
}
