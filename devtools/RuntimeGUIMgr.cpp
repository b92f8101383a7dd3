/*
 * Creates the developer windows and routes start-up, frame, GUI and shutdown calls to them. The
 * views enter RuntimeViewMgr's registry as they are constructed, and drawing and stop events reach
 * them through that registry, not through the pointers held here. Build times, game speed and the
 * Lua source switches are read from the login view, which holds these settings. The open flag
 * gates updating and drawing, while the objects exist either way.
 */
#include "devtools/RuntimeGUIMgr.h"

#include "devtools/DebugRuntimeGUI.h"
#include "devtools/DebugRuntimeIcon.h"
#include "devtools/GameRuntimeGUI.h"
#include "devtools/ResourceRecorderRuntimeGUI.h"
#include "devtools/RuntimeGUIBlock.h"
#include "devtools/RuntimeGUIStyle.h"
#include "devtools/RuntimeGmView.h"
#include "devtools/RuntimeLoginView.h"
#include "devtools/RuntimeSceneView.h"
#include "devtools/RuntimeToolView.h"
#include "devtools/RuntimeViewMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/gui/GUIEvent.h"

RuntimeGUIMgr::RuntimeGUIMgr()
    : loginView_(std::make_unique<RuntimeLoginView>()),
      toolView_(std::make_unique<RuntimeToolView>()),
      gmView_(std::make_unique<RuntimeGmView>()),
      sceneView_(std::make_unique<RuntimeSceneView>()),
      debugGUI_(std::make_unique<DebugRuntimeGUI>()),
      gameGUI_(std::make_unique<GameRuntimeGUI>()),
      resourceRecorderGUI_(std::make_unique<ResourceRecorderRuntimeGUI>()),
      debugIcon_(std::make_unique<DebugRuntimeIcon>()),
      guiBlock_(std::make_unique<RuntimeGUIBlock>()) {}

// Defined here, where the window types are complete; the header merely declares them, and
// unique_ptr cannot delete an incomplete type.
RuntimeGUIMgr::~RuntimeGUIMgr() = default;

// Opening twice is harmless: the second call returns before the styles are initialised again.
void RuntimeGUIMgr::ForceOpenGUI() {
    if (isOpen_) return;
    if (!Zemble::Debug::isDebugBuild()) {
        Zemble::Debug::LogWarning("[RuntimeGUIMgr] the developer GUI opens only in a development build");
        return;
    }
    isOpen_ = true;
    RuntimeGUIStyle::Init();
}

// The block reads IsGUIOpening during its Init and keeps the answer, so ForceOpenGUI has to come
// first for the block to work.
void RuntimeGUIMgr::Init() {
    debugIcon_->Init();
    guiBlock_->Init();
}

void RuntimeGUIMgr::Update() {
    if (isOpen_) loginView_->Update();
}

void RuntimeGUIMgr::OnGUI() {
    if (!isOpen_) return;
    // The serial is compared while an event is current; a call outside an event is drawn without
    // this check. Drawing twice in one event would submit the same controls twice.
    if (Zemble::GUIEvent::current()) {
        unsigned long long serial = Zemble::GUIEvent::serial();
        if (serial == lastGuiEvent_) return;
        lastGuiEvent_ = serial;
    }
    gameGUI_->OnGUI();
    debugIcon_->OnGUI();
    RuntimeViewMgr::Instance().OnGUI();
}

void RuntimeGUIMgr::OnGameStop() { RuntimeViewMgr::Instance().OnGameStop(); }

void RuntimeGUIMgr::OnApplicationQuit() { RuntimeViewMgr::Instance().OnApplicationQuit(); }

// The styles are initialised here too, because this path does not pass through ForceOpenGUI. The
// callback is set before the window is shown. While the GUI is closed, OnGUI still returns early
// and draws no window.
void RuntimeGUIMgr::ShowLoginWindow(std::function<void()> onLogin) {
    RuntimeGUIStyle::Init();
    loginView_->SetLoginCallback(std::move(onLogin));
    RuntimeViewMgr::Instance().ShowView(RuntimeViewName::Login);
}

void RuntimeGUIMgr::DelAllCache() {
    // The Lua profiler switch outlives a closed GUI on purpose.
    for (const char* key : {"is_local_windows_debug_exe_quick_login", "is_local_windows_debug_exe_lua",
                            "local_windows_debug_exe_net_speed", "local_windows_debug_exe_query_url",
                            "local_windows_debug_exe_agent_id", "is_local_windows_debug_exe_lua_ab",
                            "is_local_windows_debug_check"})
        Zemble::PlayerPrefs::DeleteKey(key);
}

// Climbs four levels from the streaming assets folder: "/p/a/b/c/d" gives
// "/p/a/b/c/d/../../../../Assets", which means "/p/Assets". The dots stay in the returned text.
std::string RuntimeGUIMgr::GetDataPath() {
    return Zemble::Format("{0}/../../../../Assets", Zemble::Application::streamingAssetsPath());
}

bool RuntimeGUIMgr::IsUseLocalLuaFile() const { return loginView_->useLocalLua(); }
bool RuntimeGUIMgr::IsDebugLuaAB() const { return loginView_->debugLuaBundle(); }
std::string RuntimeGUIMgr::GetCurUseSVNTime() const { return loginView_->currentBuildTime(); }
std::string RuntimeGUIMgr::GetNewSVNTime() const { return loginView_->newestBuildTime(); }
// The cast drops any fraction, so a speed of 1.5 would be reported as 1.
int RuntimeGUIMgr::GetGameSpeed() const { return static_cast<int>(loginView_->gameSpeed()); }

void RuntimeGUIMgr::OnLoadObject(const std::string& bundle, const std::string& asset, Zemble::Object* object) {
    // Without a callback the notification is dropped.
    if (loadObjectCallback_) loadObjectCallback_(bundle, asset, object);
}

void RuntimeGUIMgr::ShowResourceRecorderWindow() { resourceRecorderGUI_->ShowWindow(); }

// Rebuilds the parts inside the existing singleton, so references to the manager stay valid while
// references to its windows do not. Assigning a new view over an old one would construct it while
// the old name is still registered, and RuntimeBaseView would then leave the new view out of the
// registry.
void RuntimeGUIMgr::ResetForTests() {
    RuntimeGUIMgr& mgr = Instance();
    // The old windows leave the registry before the new ones register.
    mgr.loginView_.reset();
    mgr.toolView_.reset();
    mgr.gmView_.reset();
    mgr.sceneView_.reset();
    mgr.debugGUI_.reset();
    mgr.isOpen_ = false;
    mgr.loadObjectCallback_ = nullptr;
    // Forgets the last drawn event, so that its serial cannot suppress the first drawing after the
    // reset.
    mgr.lastGuiEvent_ = 0;
    RuntimeGUIStyle::Reset();
    mgr.loginView_ = std::make_unique<RuntimeLoginView>();
    mgr.toolView_ = std::make_unique<RuntimeToolView>();
    mgr.gmView_ = std::make_unique<RuntimeGmView>();
    mgr.sceneView_ = std::make_unique<RuntimeSceneView>();
    mgr.debugGUI_ = std::make_unique<DebugRuntimeGUI>();
    mgr.gameGUI_ = std::make_unique<GameRuntimeGUI>();
    mgr.resourceRecorderGUI_ = std::make_unique<ResourceRecorderRuntimeGUI>();
    mgr.debugIcon_ = std::make_unique<DebugRuntimeIcon>();
    // The new block holds no scene objects until Init is called again.
    mgr.guiBlock_ = std::make_unique<RuntimeGUIBlock>();
}
