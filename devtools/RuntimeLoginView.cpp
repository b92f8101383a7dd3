#include "devtools/RuntimeLoginView.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>
#include <sstream>

#include "boot/MD52.h"
#include "boot/SafePath.h"
#include "boot/UtilGrent.h"
#include "devtools/RuntimeGUIResMgr.h"
#include "devtools/RuntimeViewMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/base/AsciiText.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"

namespace fs = std::filesystem;
using Zemble::Debug;
using Zemble::Format;
using Zemble::GUIContent;
using Zemble::GUILayout;
using Zemble::PlayerPrefs;

namespace {

constexpr float kBuildTimePollSeconds = 60;

std::string Persistent(const std::string& relative) { return Zemble::Application::persistentDataPath() + "/" + relative; }

int RandomBetween(int low, int high) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(low, high)(engine);
}

bool ReadFile(const std::string& path, std::string& text) {
    try {
        text = Zemble::RegularFile::ReadText(path, INT32_MAX);
    } catch (const Zemble::IOException&) {
        return false;
    }
    return true;
}

std::string Trim(const std::string& text) {
    size_t a = text.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = text.find_last_not_of(" \t\r\n");
    return text.substr(a, b - a + 1);
}

// A JSON member as the text it stands for (strings without quotes, others as written).
std::string ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

} // namespace

RuntimeLoginView::RuntimeLoginView() : RuntimeBaseView(RuntimeViewName::Login), queryUrl_(defaultQueryUrl) {
    showCloseButton = false;
}

RuntimeLoginView::~RuntimeLoginView() = default;

void RuntimeLoginView::OnOpen() {
    loadingObject_ = Zemble::GameObject::Find("Loading");
    if (loadingObject_) loadingObject_->SetActive(false);
    if (PlayerPrefs::HasKey("local_windows_debug_exe_query_url"))
        queryUrl_ = PlayerPrefs::GetString("local_windows_debug_exe_query_url");
    if (PlayerPrefs::HasKey("local_windows_debug_exe_agent_id"))
        agentId_ = PlayerPrefs::GetString("local_windows_debug_exe_agent_id");
    gameSpeed_ = static_cast<GameSpeed>(PlayerPrefs::GetInt("local_windows_debug_exe_net_speed", 0));
    if (int(gameSpeed_) < 0 || int(gameSpeed_) > 2) gameSpeed_ = GameSpeed::HIGH;
    useLocalLua_ = PlayerPrefs::GetInt("is_local_windows_debug_exe_lua", 0) == 1;
    debugLuaBundle_ = PlayerPrefs::GetInt("is_local_windows_debug_exe_lua_ab", 0) == 1;
    enableCheck_ = PlayerPrefs::GetInt("is_local_windows_debug_check", 0) == 1;
    luaProfiler_ = PlayerPrefs::GetInt("is_local_windows_debug_exe_lua_profiler", 0) == 1;
    ResetSync();
    userName_ = PlayerPrefs::GetString("quick_login_user_name");
    serverId_ = PlayerPrefs::GetString("quick_login_server_id");
    if (userName_.empty()) userName_ = "n" + std::to_string(RandomBetween(1, 99999999));
    if (serverId_.empty()) serverId_ = "1";
    RequestQuery();
}

void RuntimeLoginView::SaveOptions() {
    PlayerPrefs::SetString("local_windows_debug_exe_query_url", queryUrl_);
    PlayerPrefs::SetString("local_windows_debug_exe_agent_id", agentId_);
    PlayerPrefs::SetInt("local_windows_debug_exe_net_speed", int(gameSpeed_));
    PlayerPrefs::SetInt("is_local_windows_debug_exe_lua", useLocalLua_ ? 1 : 0);
    PlayerPrefs::SetInt("is_local_windows_debug_exe_lua_ab", debugLuaBundle_ ? 1 : 0);
    PlayerPrefs::SetInt("is_local_windows_debug_check", enableCheck_ ? 1 : 0);
    PlayerPrefs::SetInt("is_local_windows_debug_exe_lua_profiler", luaProfiler_ ? 1 : 0);
}

void RuntimeLoginView::ResetSync() {
    bundleMd5_.clear();
    downloadQueue_.clear();
    pendingCount_ = 0;
}

void RuntimeLoginView::Login(bool quick) {
    if (syncState_ != SyncState::FINISH) return;
    StartGame(quick);
}

void RuntimeLoginView::StartGame(bool quick) {
    SaveOptions();
    PlayerPrefs::SetString("is_quick_login", quick ? "1" : "0");
    if (!quick) RuntimeViewMgr::Instance().HideView(viewName_);
    if (loadingObject_) loadingObject_->SetActive(true);
    if (loginCallback_) {
        auto callback = loginCallback_;  // the start may replace the view's callback
        callback();
    }
    if (quick) RuntimeViewMgr::Instance().HideView(viewName_);
}

void RuntimeLoginView::ClearCache() {
    std::error_code ec;
    fs::path cache = Persistent("BundleCache");
    if (fs::exists(cache, ec)) fs::remove_all(cache, ec);
    PlayerPrefs::DeleteAll();
    RequestQuery();
}

void RuntimeLoginView::RequestQuery() {
    std::string url = Format("{0}?os=windows&plat={1}", queryUrl_, agentId_);
    Debug::LogFormat("request query url, {0}", url);
    if (queryUrl_.empty()) {
        // No development server is configured: nothing to ask.
        Debug::LogErrorFormat("request query url fail {0}", url);
        return;
    }
    auto token = Token();
    UtilGrent::RequestGet(url, [this, token, url](bool ok, const std::string& text) {
        if (token.expired()) return;
        OnQueryAnswer(ok, url, text);
    });
}

void RuntimeLoginView::OnQueryAnswer(bool ok, const std::string& url, const std::string& text) {
    if (!ok) {
        Debug::LogErrorFormat("request query url fail {0}", url);
        return;
    }
    // Values once learned stay for the life of the view.
    QueryAnswer answer = ParseQueryAnswer(text);
    if (updateUrl_.empty()) updateUrl_ = answer.updateUrl;
    if (luaVersion_.empty()) luaVersion_ = answer.luaVersion;
    if (luaVersion_.empty()) luaVersion_ = std::to_string(RandomBetween(0, 9999999));
    if (updateUrl_.empty()) {
        Debug::LogErrorFormat("解析query.php失败, {0}, {1}", updateUrl_, luaVersion_);
        return;
    }
    Debug::LogFormat("解析query.php成功, {0}, {1}", updateUrl_, luaVersion_);
    RuntimeGUIResMgr::Instance().SetUpdateUrl(updateUrl_);
    DownloadManifests();
    DownloadBundleList();
    PollBuildTime();
}

RuntimeLoginView::QueryAnswer RuntimeLoginView::ParseQueryAnswer(const std::string& text) {
    QueryAnswer result;
    nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (!answer.is_object()) return result;
    auto update = answer.find("update_url");
    if (update != answer.end()) result.updateUrl = ValueText(*update);
    auto version = answer.find("lua_version");
    if (version != answer.end()) result.luaVersion = ValueText(*version);
    return result;
}

void RuntimeLoginView::DownloadManifests() {
    DownloadManifest("AssetBundle.lua", Format("{0}/AssetBundle.lua?version={1}", updateUrl_, luaVersion_),
                     Persistent("BundleCache/AssetBundle.lua"));
    DownloadManifest("LuaAssetBundle.lua",
                     Format("{0}/LuaAssetBundle/LuaAssetBundle.lua?version={1}", updateUrl_, luaVersion_),
                     Persistent("BundleCache/LuaAssetBundle/LuaAssetBundle.lua"));
}

void RuntimeLoginView::DownloadManifest(const std::string& name, const std::string& url, const std::string& path) {
    ++pendingCount_;
    Debug::Log(Format("start download {0}, {1}", name, url));
    auto token = Token();
    UtilGrent::Download(url, path, [this, token, name, url](bool ok, const std::string&) {
        if (token.expired()) return;
        Debug::Log(Format("download {0} complete, {1} {2}", name, url, ok));
        if (ok) --pendingCount_;
    });
}

void RuntimeLoginView::DownloadBundleList() {
    syncState_ = SyncState::WAIT;
    listRead_ = false;
    std::string url = Format("{0}/LuaAssetBundle/lua_md5_list.txt?version={1}", updateUrl_, luaVersion_);
    std::string path = Persistent("BundleCache/LuaAssetBundle/lua_md5_list.txt");
    bundleMd5_.clear();
    Debug::LogFormat("download md5 list file, {0}", url);
    auto token = Token();
    UtilGrent::Download(url, path, [this, token, path](bool ok, const std::string&) {
        if (token.expired()) return;
        OnBundleListDownloaded(ok, path);
    });
}

std::map<std::string, std::string> RuntimeLoginView::ParseBundleList(const std::string& text) {
    std::map<std::string, std::string> list;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        std::string name = line.substr(0, blank);
        std::string md5 = line.substr(blank + 1);
        // The name and its MD5 become a file path below the cache folder.
        if (!SafePath::IsRelativeInside(name) || md5.find('/') != std::string::npos ||
            !SafePath::IsRelativeInside(name + "-" + md5)) {
            Debug::LogErrorFormat("[RuntimeLoginView] unsafe bundle name skipped, {0}", line);
            continue;
        }
        list[name] = md5;
    }
    return list;
}

void RuntimeLoginView::OnBundleListDownloaded(bool ok, const std::string& path) {
    Debug::LogFormat("download md5 list file finish, {0}", ok);
    std::string text;
    if (!ReadFile(path, text)) return;  // no list at all: nothing queued, login stays closed
    bundleMd5_ = ParseBundleList(text);
    std::string cache = Persistent("BundleCache/LuaAssetBundle/");
    std::string shipped = Zemble::Application::streamingAssetsPath() + "/AssetBundle/";
    std::error_code ec;
    for (const auto& [name, md5] : bundleMd5_) {
        if (name.rfind("luajit/", 0) == 0) continue;
        std::string file = name + "-" + md5;
        if (fs::exists(cache + file, ec) || fs::exists(shipped + file, ec)) continue;
        downloadQueue_.push_back(name);
    }
    listRead_ = true;
    pendingCount_ += int(downloadQueue_.size());
    syncState_ = pendingCount_ < 1 ? SyncState::FINISH : SyncState::ING;
}

void RuntimeLoginView::DownloadNextBundle() {
    if (downloadQueue_.empty()) return;
    std::string name = downloadQueue_.front();
    downloadQueue_.pop_front();
    std::string md5 = bundleMd5_[name];
    std::string url = Format("{0}/LuaAssetBundle/{1}?version={2}", updateUrl_, name, luaVersion_);
    std::string path = Persistent("BundleCache/LuaAssetBundle/" + name + "-" + md5);
    std::string partial = path + ".download";
    auto token = Token();
    UtilGrent::Download(url, partial, [this, token, url, path, partial, md5](bool ok, const std::string& error) {
        if (token.expired()) return;
        std::error_code ec;
        if (!ok) {
            fs::remove(partial, ec);
            Debug::LogErrorFormat("download lua bundle fail, {0} {1}", url, error);
            return;
        }
        std::string bytes;
        ReadFile(partial, bytes);
        std::string actual = MD52::GetMD5(bytes);
        if (Zemble::AsciiText::ToLower(actual) != Zemble::AsciiText::ToLower(md5)) {
            fs::remove(partial, ec);
            Debug::LogErrorFormat("download lua bundle md5 mismatch, {0} {1} {2}", url, md5, actual);
            return;
        }
        fs::rename(partial, path, ec);
        if (ec) {
            fs::remove(partial, ec);
            Debug::LogErrorFormat("download lua bundle fail, {0} {1}", url, ec.message());
            return;
        }
        Debug::LogFormat("update lua, {0}", url);
        --pendingCount_;
    });
}

void RuntimeLoginView::PollBuildTime() {
    if (updateUrl_.empty() || buildTimeInFlight_) return;
    std::string url = updateUrl_;
    if (url.back() != '/') url += "/";
    url += "auto_build_time.txt";
    buildTimeInFlight_ = true;
    auto token = Token();
    UtilGrent::RequestGet(url, [this, token](bool, const std::string& text) {
        if (token.expired()) return;
        OnBuildTime(text);
    });
}

void RuntimeLoginView::OnBuildTime(const std::string& text) {
    buildTimeInFlight_ = false;
    buildTimeAnswer_ = text;
    // An empty answer (the file missing, the server away) asks again a minute later.
    nextBuildTimePoll_ = Zemble::Time::realtimeSinceStartup() + kBuildTimePollSeconds;
    if (text.empty()) return;
    std::string time = Trim(text.substr(0, text.find(',')));
    newestBuildTime_ = time;
    if (currentBuildTime_.empty()) currentBuildTime_ = time;
}

void RuntimeLoginView::Update() {
    if (nextBuildTimePoll_ > 0 && Zemble::Time::realtimeSinceStartup() > nextBuildTimePoll_) PollBuildTime();
    if (!isShown_) return;
    DownloadNextBundle();
    if (pendingCount_ <= 0 && syncState_ != SyncState::FINISH && listRead_) {
        Debug::Log("all download finish!");
        syncState_ = SyncState::FINISH;
    }
}

void RuntimeLoginView::DrawContent(int) {
    GUILayout::Space(15);
    GUILayout::BeginHorizontal();
    userName_ = GUILayout::TextField(userName_);
    serverId_ = GUILayout::TextField(serverId_);
    GUILayout::EndHorizontal();
    GUILayout::Space(15);
    GUILayout::Label(GUIContent(Format("{0}?plat={1}&version={2}", queryUrl_, agentId_, luaVersion_)));
    GUILayout::BeginHorizontal();
    GUILayout::Label(GUIContent(buildTimeAnswer_));
    bool updating = !downloadQueue_.empty() && (syncState_ == SyncState::WAIT || syncState_ == SyncState::ING);
    GUILayout::Label(GUIContent(updating ? "(正在更新Lua...)" : ""));
    GUILayout::EndHorizontal();
    GUILayout::Space(15);
    GUILayout::BeginHorizontal();
    bool clear = GUILayout::Button(GUIContent("清理缓存"));
    bool normal = GUILayout::Button(GUIContent("正常登陆"));
    bool quick = GUILayout::Button(GUIContent("快速登陆"));
    GUILayout::EndHorizontal();
    GUILayout::Space(15);
    useLocalLua_ = GUILayout::Toggle(useLocalLua_, GUIContent("使用本地Lua(研发人员专用)"));
    enableCheck_ = GUILayout::Toggle(enableCheck_, GUIContent("开启检查"));
    luaProfiler_ = GUILayout::Toggle(luaProfiler_, GUIContent("开启LuaProfiler(性能调试专用)"));
    editQueryUrl_ = GUILayout::Toggle(editQueryUrl_, GUIContent("设置QueryUrl"));
    bool apply = false;
    if (editQueryUrl_) {
        GUILayout::BeginHorizontal();
        queryUrl_ = GUILayout::TextField(queryUrl_);
        agentId_ = GUILayout::TextField(agentId_);
        apply = GUILayout::Button(GUIContent("应用"));
        GUILayout::EndHorizontal();
    }
    GUILayout::BeginHorizontal();
    debugLuaBundle_ = GUILayout::Toggle(debugLuaBundle_, GUIContent("开启外网Lua调试(外网查Bug专用)"));
    if (debugLuaBundle_) {
        std::string lua = Persistent("Lua");
        std::error_code ec;
        GUILayout::Label(GUIContent(fs::exists(lua, ec) ? lua : "找不到调试代码"));
    }
    GUILayout::EndHorizontal();
    GUILayout::Space(15);
    GUILayout::BeginHorizontal();
    GUILayout::Label(GUIContent("游戏速度:"), {GUILayout::Width(60)});
    if (GUILayout::Toggle(gameSpeed_ == GameSpeed::HIGH, GUIContent("高速"), {GUILayout::Width(50)})) gameSpeed_ = GameSpeed::HIGH;
    if (GUILayout::Toggle(gameSpeed_ == GameSpeed::MIN, GUIContent("中速"), {GUILayout::Width(50)})) gameSpeed_ = GameSpeed::MIN;
    if (GUILayout::Toggle(gameSpeed_ == GameSpeed::LOW, GUIContent("低速"), {GUILayout::Width(50)})) gameSpeed_ = GameSpeed::LOW;
    GUILayout::EndHorizontal();

    // Acted on after the body is laid out, so that the layout of this event stays whole.
    if (clear) ClearCache();
    if (apply && syncState_ == SyncState::FINISH) {
        ResetSync();
        RequestQuery();
    }
    if (normal) Login(false);
    if (quick) Login(true);
}
