#pragma once
// GameRoot: the first engine component of the game (scene 0 holds it). It shows the loading
// screen, checks for a new application package, builds and starts the Lua state, keeps the
// Lua functions the host calls later, forwards frame, focus, pause, low-memory and audio-device
// events to the scripts, sends the once-per-process fix query, and restarts the game (scene 1,
// then scene 0 again). Exactly one is alive; Instance() points to it. Main thread only.
#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "boot/LuaBundleLoader.h"
#include "platform/engine/base/Event.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/lua/LuaLooper.h"

namespace ZLua {
class LuaState;
class LuaFunction;
}

class GameRoot : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(GameRoot, Zemble::ScriptBehaviour)
public:
    enum class RootNoticeType { None = 0, AudioDeviceChange = 1 };

    // The fix query's JSON answer (field names are the JSON keys).
    struct SwitchList {
        bool open_fix = false;
    };
    struct ParamList {
        std::string update_url;
        std::string update_url2;
        std::optional<SwitchList> switch_list;
    };
    struct QueryData {
        std::optional<ParamList> param_list;
        // An unreadable text is logged and gives an empty answer.
        static QueryData Parse(const std::string& text);
        static bool IsEmpty(const QueryData& data);
        static bool IsFixOpen(const QueryData& data);
    };

    ~GameRoot() override;

    // Serialised: the loading screen, instantiated once at creation.
    Zemble::Ref<Zemble::GameObject> loadingPrefab;

    static GameRoot* Instance() { return instance_.get(); }
    // Null between a restart and the next start.
    ZLua::LuaState* LuaState() const { return luaState_.get(); }
    // The file loader of the current Lua state; null between a restart and the next start.
    std::unique_ptr<LuaBundleLoader> luaLoader;
    ZLua::LuaLooper* looper() const { return looper_.get(); }

    // Raised when the game stops for a restart.
    Zemble::Event<> StopEvent;
    // Kept for subscribers; the host never raises it.
    Zemble::Event<> UpdateEvent;

    // Stops the game and starts it again from scene 0 (the old Lua state is disposed later,
    // by a task of the scheduler).
    void Restart();
    // Plays a sound through the scripts' "PlayAudio" (nothing while it is missing).
    void PlayAudio(const std::string& group, const std::string& name);

    // ---- script calls ----
    // The loader's members; with no root or no loader they raise InvalidOperationException
    // (a Lua error for the scripts).
    void PruneLuaBundles();
    void SetVorpaUserID(const std::string& userId);
    void SetVorpaSceneID(int32_t sceneId);
    // true: the engine logger is off; false: every line in a debug build with the channel's
    // output log on, else errors only.
    void UpdateLogEnable(bool disable);
    // Keeps the screen's short side at or below the limit, keeping the aspect ratio.
    void LimitScreenResolution(int32_t maxShortSide);
    static bool IsNewEmojiVersion() { return true; }
    static std::string GetFixQueryUrl();
    static bool IsLuaFileExist(const std::string& name);
    static std::string GetAliasResPath(const std::string& path);
    static void AddLuaWarning(const std::string&, const std::string&) {}
    static double GetEditorTimeStamp() { return 0; }
    std::string GetDebugTrackback();
    void OverrideLuaBundle(const std::string& luaFile, const std::string& bundlePath);
    // The Lua global "AddLuaBundle"(luaFile, bundlePath): adds a mapping to the live root's
    // loader; no results.
    static int AddLuaBundle(lua_State* L);

    // ---- host calls into Lua (each a no-op returning its default without the function) ----
    void ExecuteGm(const std::string& command);
    double Collectgarbage(const std::string& option);
    int32_t GetMainRoleLevel();
    void LuaConsoleGm(const std::string& text);
    bool LuaClearCache();

    // ---- fix query ----
    void RequestFixQuery();
    void OnFixQueryResult(bool ok, const std::string& text);
    static std::string BuildQueryUrl(const std::string& address);
    static std::string NextFallbackUrl();
    void TryFallbackQuery();
    // Sends one query when its address is allowed (HTTPS, or plain HTTP when allowed below);
    // a refused address moves on to the next fallback.
    void SendFixQuery(const std::string& url);
    static void RunFixCode(bool ok, const std::string& code, const std::string& answer);

    // The host's classes enter each new Lua state through boot's services table
    // (BootServices::scriptBinder: the binding registry's Bind, then the delegate factory's
    // Init); the registry stands above start-up, so start-up cannot call it by name.

    // ---- settings (the build's settings; defaults here) ----
    // The development fix-query address; empty sends no query when the channel has none.
    static inline std::string devFixQueryUrl;
    // The fix query and the downloaded fix script go out only over HTTPS with a verified
    // certificate, unless this allows plain HTTP (tests and the developer flow).
    static inline bool allowPlainHttpFixCode = false;
    // The crash-report service's application id (10 hexadecimal characters).
    static inline std::string crashReportAppId = "0a1b2c3d4e";

    // Process-wide state; a restart keeps it.
    static bool gameStarted() { return gameStarted_; }
    static bool packageChecked() { return packageChecked_; }
    static bool fixQueryRequested() { return fixQueryRequested_; }
    static int32_t fallbackUrlIndex() { return fallbackUrlIndex_; }
    bool fixQueryPending() const { return fixQueryPending_; }
    int32_t fixQueryCountdown() const { return fixQueryCountdown_; }
    // Back to a fresh process (tests).
    static void ResetProcessStateForTests();

    // The package-version check (once per process) and the cached Lua manifest it deletes.
    static void CheckPackageVersion();
    static bool DeleteCachedLuaManifest();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override {}
    void OnGUI() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void BeginGame();
    void StartGame();
    void FetchLuaFunctions();
    void HandleLowMemory();
    void OnAudioConfigurationChanged(bool deviceWasChanged);
    static void DeferredRestart(std::shared_ptr<ZLua::LuaState> state, Zemble::Ref<Zemble::GameObject> root);
    static std::shared_ptr<ZLua::LuaFunction> Alive(const std::shared_ptr<ZLua::LuaFunction>& fn);
    static LuaBundleLoader& Loader();
    static class EventDispatcher& Dispatcher();

    std::shared_ptr<ZLua::LuaState> luaState_;
    Zemble::Ref<ZLua::LuaLooper> looper_;

    std::shared_ptr<ZLua::LuaFunction> gameUpdate_, gameStop_, gameFocus_, gamePause_, executeGm_, checkMemoryLeak_,
        collectgarbage_, getMainRoleLevel_, getDebugTrackback_, sendInfoToLuaConsole_, gameClearCacheRestart_,
        playAudio_, getRootNotice_;

    bool fixQueryPending_ = false;
    int32_t fixQueryCountdown_ = 0;

    static inline Zemble::Ref<GameRoot> instance_;
    static inline bool restarting_ = false;
    static inline bool gameStarted_ = false;
    static inline bool packageChecked_ = false;
    static inline bool fixQueryRequested_ = false;
    static inline int32_t fallbackUrlIndex_ = 0;
    static inline int lowMemoryHandle_ = -1;
    static inline bool audioSubscribed_ = false;
};
