#pragma once
// The developer login: asks the development server where the current Lua build lives,
// brings the Lua bundles in the developer cache up to date with it, keeps a few developer
// options, and starts the game through the start-up's callback. While the GUI is open it
// also polls the build's time file, which the status strip shows.
//
// The query address is a setting (defaultQueryUrl, e.g. from --dev-query-url); without one
// nothing is fetched. Bundles are written under a temporary name and kept only when their
// MD5 matches the list; names from the list must stay inside the cache folder.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "devtools/RuntimeBaseView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

enum class SyncState { WAIT = 0, ING = 1, FINISH = 2 };
enum class GameSpeed { HIGH = 0, MIN = 1, LOW = 2 };

class RuntimeLoginView : public RuntimeBaseView {
public:
    RuntimeLoginView();
    ~RuntimeLoginView() override;

    void OnOpen() override;
    void DrawContent(int windowId) override;
    void Update();

    void SetLoginCallback(std::function<void()> callback) { loginCallback_ = std::move(callback); }
    // The login buttons (act only once the sync has finished).
    void Login(bool quick);
    // What a login does once allowed: options saved, the window closed, the game started.
    void StartGame(bool quick);
    void ClearCache();
    void SaveOptions();
    void ResetSync();
    void RequestQuery();
    void OnQueryAnswer(bool ok, const std::string& url, const std::string& text);
    // The query's answer, a flat JSON object: its "update_url" and "lua_version" as text
    // (empty when missing or unreadable).
    struct QueryAnswer {
        std::string updateUrl;
        std::string luaVersion;
    };
    static QueryAnswer ParseQueryAnswer(const std::string& text);
    // Reads a bundle list: "name md5" lines; unsafe names are logged and skipped.
    static std::map<std::string, std::string> ParseBundleList(const std::string& text);

    bool useLocalLua() const { return useLocalLua_; }
    bool debugLuaBundle() const { return debugLuaBundle_; }
    const std::string& currentBuildTime() const { return currentBuildTime_; }
    const std::string& newestBuildTime() const { return newestBuildTime_; }
    const std::string& buildTimeAnswer() const { return buildTimeAnswer_; }
    GameSpeed gameSpeed() const { return gameSpeed_; }
    SyncState syncState() const { return syncState_; }
    int pendingCount() const { return pendingCount_; }
    const std::string& updateUrl() const { return updateUrl_; }
    const std::string& luaVersion() const { return luaVersion_; }
    const std::string& userName() const { return userName_; }
    const std::string& serverId() const { return serverId_; }
    const std::deque<std::string>& downloadQueue() const { return downloadQueue_; }
    const std::map<std::string, std::string>& bundleMd5() const { return bundleMd5_; }
    float nextBuildTimePoll() const { return nextBuildTimePoll_; }

    // The development server's query address (a setting; empty: no query).
    static inline std::string defaultQueryUrl;

private:
    void DownloadManifests();
    void DownloadManifest(const std::string& name, const std::string& url, const std::string& path);
    void DownloadBundleList();
    void OnBundleListDownloaded(bool ok, const std::string& path);
    void DownloadNextBundle();
    void PollBuildTime();
    void OnBuildTime(const std::string& text);
    std::weak_ptr<bool> Token() const { return alive_; }

    Zemble::Ref<Zemble::GameObject> loadingObject_;
    std::string userName_;
    std::string serverId_ = "1";
    bool useLocalLua_ = false;
    bool editQueryUrl_ = false;
    bool enableCheck_ = false;
    bool debugLuaBundle_ = false;
    bool luaProfiler_ = false;
    std::string queryUrl_;
    std::string agentId_ = "dev";
    std::string updateUrl_;
    std::string luaVersion_;
    GameSpeed gameSpeed_ = GameSpeed::HIGH;
    std::function<void()> loginCallback_;
    std::string buildTimeAnswer_;
    std::string currentBuildTime_;
    std::string newestBuildTime_;
    std::map<std::string, std::string> bundleMd5_;
    std::deque<std::string> downloadQueue_;
    SyncState syncState_ = SyncState::WAIT;
    int pendingCount_ = 0;
    float nextBuildTimePoll_ = 0;
    bool listRead_ = false;          // the bundle list of this sync has been read
    bool buildTimeInFlight_ = false; // one build-time request at a time
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
