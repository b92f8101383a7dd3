/*
 * Downloads asset bundles from an update address into a local cache and loads objects and scenes
 * from them. Startup fetches two indexes: the manifest, which names each bundle's dependencies,
 * and the md5 list, which gives the version used in file names. A later load resolves the version
 * to a path, downloads the file if it is absent, loads the dependencies and then the bundle
 * itself. Without a version entry a bundle cannot be loaded, so Startup has to run first. Loaded
 * bundles are kept by name and reused.
 */
#include "devtools/RuntimeGUIResMgr.h"

#include <filesystem>
#include <sstream>

#include "boot/RuntimeAssetHelper.h"
#include "boot/SafePath.h"
#include "devtools/DevtoolsServices.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/base/AsciiText.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"

namespace fs = std::filesystem;
using Zemble::Debug;
using Zemble::Format;

namespace {

// Adds a slash only where the base lacks one: "a" and "a/" joined with "b" both give "a/b".
std::string Join(const std::string& base, const std::string& name) {
    if (!base.empty() && base.back() == '/') return base + name;
    return base + "/" + name;
}

} // namespace

void RuntimeGUIResMgr::Startup() {
    if (updateUrl_.empty()) {
        Debug::LogError("[RuntimeGUIResMgr] startup 失败，没有指定UpdateUrl");
        return;
    }
    // Both requests block until they finish or time out, so the indexes that could be read are in
    // place when Startup returns.
    RequestManifest();
    RequestMd5();
}

// Downloads url into the file path and blocks the caller for up to fetchTimeoutSeconds. A timeout,
// a failed request and a failed write are each logged and give false; exceptions from the write do
// not reach the caller.
bool RuntimeGUIResMgr::Fetch(const std::string& url, const std::string& path) {
    auto request = Zemble::WebRequest::Get(url);
    request->SendWebRequest();
    if (!request->WaitForCompletion(fetchTimeoutSeconds)) {
        Debug::LogErrorFormat("[RuntimeGUIResMgr] fetch timed out, {0}", url);
        return false;
    }
    if (request->result() != Zemble::WebRequest::Result::Success) {
        Debug::LogErrorFormat("[RuntimeGUIResMgr] fetch fail, {0} {1}", url, request->error());
        return false;
    }
    try {
        RuntimeAssetHelper::WriteWebRequestData(path, request);
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("[RuntimeGUIResMgr] write fail, {0} {1}", path, e.what());
        return false;
    }
    return true;
}

void RuntimeGUIResMgr::RequestManifest() {
    std::string url = Join(updateUrl_, "AssetBundle");
    Debug::LogFormat("[RuntimeGUIResMgr] RequestManifest, {0}", url);
    std::string path = Zemble::Application::persistentDataPath() + "/BundleCache/AssetBundle";
    // The result is not needed: if the download fails, a manifest file cached by an earlier run is
    // still used when it exists.
    Fetch(url, path);
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    Zemble::AssetBundle* bundle = Zemble::AssetBundle::LoadFromFile(path);
    if (!bundle) return;
    // While manifest_ is null, LoadAssetBundle loads the requested bundle without looking for
    // dependencies.
    manifest_ = bundle->LoadAsset<Zemble::AssetBundleManifest>("AssetBundleManifest");
}

// Reads one bundle per line, split at the first blank: "ui/main 0a1b" maps "ui/main" to "0a1b".
// Lines without a blank, empty ones included, are skipped silently.
std::map<std::string, std::string> RuntimeGUIResMgr::ParseVersionList(const std::string& text) {
    std::map<std::string, std::string> list;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline removes the line feed alone, so with Windows line ends the carriage return would
        // otherwise become part of the md5 and of the file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        std::string name = line.substr(0, blank), md5 = line.substr(blank + 1);
        // Name and md5 become part of a path below the cache folder, so an entry that would lead
        // out of it is dropped. The joined form is tested as well because GetBundlePath builds the
        // file name that way.
        if (!SafePath::IsRelativeInside(name) || md5.find('/') != std::string::npos ||
            !SafePath::IsRelativeInside(name + "-" + md5)) {
            Debug::LogErrorFormat("[RuntimeGUIResMgr] unsafe bundle name skipped, {0}", line);
            continue;
        }
        // emplace keeps the first entry when a name occurs twice.
        list.emplace(name, md5);
    }
    return list;
}

void RuntimeGUIResMgr::RequestMd5() {
    std::string url = Join(updateUrl_, "md5_list.txt");
    Debug::LogFormat("[RuntimeGUIResMgr] RequestMd5, {0}", url);
    std::string path = Zemble::Application::persistentDataPath() + "/BundleCache/md5_list.txt";
    // As with the manifest, a list left by an earlier run serves when the download fails; if no
    // file can be read, the known versions stay as they are.
    Fetch(url, path);
    std::string text;
    try {
        text = Zemble::RegularFile::ReadText(path, 64u << 20);
    } catch (const Zemble::IOException&) {
        return;
    }
    // Versions already known are not replaced, so calling Startup again adds new names but keeps
    // the old md5 values.
    for (auto& [name, md5] : ParseVersionList(text)) bundleVersions_.emplace(name, md5);
}

std::string RuntimeGUIResMgr::GetBundleVersion(const std::string& name) const {
    auto it = bundleVersions_.find(name);
    return it == bundleVersions_.end() ? std::string() : it->second;
}

// Prefers the copy shipped with the app. For "ui/main" with version "0a1b" it tries
// "AssetBundle/ui/main-0a1b" in the streaming assets and otherwise returns
// "BundleCache/ui/main-0a1b" in the persistent data, whether or not that file exists. An empty
// result means the version is unknown. Since the version is in the name, a new version does not
// pick up an older cached file.
std::string RuntimeGUIResMgr::GetBundlePath(const std::string& name) const {
    std::string version = GetBundleVersion(name);
    if (version.empty()) {
        Debug::LogErrorFormat("[RuntimeResMgr]不存在资源的版本号, {0}", name);
        return {};
    }
    std::string shipped = Format("{0}/AssetBundle/{1}-{2}", Zemble::Application::streamingAssetsPath(), name, version);
    std::error_code ec;
    if (fs::exists(shipped, ec)) return shipped;
    return Format("{0}/BundleCache/{1}-{2}", Zemble::Application::persistentDataPath(), name, version);
}

void RuntimeGUIResMgr::TryDownloadBundle(const std::string& name) {
    std::string path = GetBundlePath(name);
    std::error_code ec;
    // An existing file, shipped or cached, is taken as it is and not fetched again.
    if (path.empty() || fs::exists(path, ec)) return;
    // The server path carries the plain name; the version is added just to the local file.
    std::string url = Format("{0}/{1}", updateUrl_, name);
    Debug::LogFormat("[RuntimeGUIResMgr] TryDownloadBundle, {0}", url);
    Fetch(url, path);
}

Zemble::AssetBundle* RuntimeGUIResMgr::LoadAssetBundle(const std::string& name) {
    // The path is worked out before the download and stays right after it, because for an absent
    // file GetBundlePath already returns the place the download writes to.
    std::string path = GetBundlePath(name);
    if (path.empty()) {
        Debug::LogErrorFormat("[RuntimeResMgr] LoadAssetBundle 不存在资源, {0}", name);
        return nullptr;
    }
    if (manifest_) {
        for (const std::string& dependency : manifest_->GetAllDependencies(name)) {
            if (loadedBundles_.count(dependency)) continue;
            std::string dependencyPath = GetBundlePath(dependency);
            // A dependency without a version is passed over, and the requested bundle is still
            // loaded.
            if (dependencyPath.empty()) continue;
            TryDownloadBundle(dependency);
            loadedBundles_[dependency] = Zemble::AssetBundle::LoadFromFile(dependencyPath);
        }
    }
    if (!loadedBundles_.count(name)) {
        TryDownloadBundle(name);
        loadedBundles_[name] = Zemble::AssetBundle::LoadFromFile(path);
    }
    return loadedBundles_[name].get();
}

Zemble::GameObject* RuntimeGUIResMgr::LoadGameObject(const std::string& bundleName, const std::string& assetName) {
    Zemble::AssetBundle* bundle = LoadAssetBundle(bundleName);
    if (!bundle) {
        Debug::LogErrorFormat("[RuntimeGUIResMgr] LoadGameObject 失败，不存在Bundle, {0}, {1}", bundleName, assetName);
        return nullptr;
    }
    auto* object = bundle->LoadAsset<Zemble::GameObject>(assetName);
    if (!object) Debug::LogErrorFormat("[RuntimeGUIResMgr] LoadGameObject 失败，不存在资源, {0}, {1}", bundleName, assetName);
    return object;
}

void RuntimeGUIResMgr::LoadScene(const std::string& sceneName) {
    // Bundle names are lower case while the scene keeps its own spelling: "City01" loads the
    // bundle "scenes/map/city01" and then the scene "City01". The bundle comes first because it
    // supplies the scene.
    LoadAssetBundle("scenes/map/" + Zemble::AsciiText::ToLower(sceneName));
    Zemble::SceneManager::LoadScene(sceneName, Zemble::LoadSceneMode::Single);
    // A load takes effect on the next frame, so the scene is looked up once it had time to.
    Takrel::Scheduler::Delay([sceneName] {
        // The name was captured by value, since the caller's string may be gone when this runs
        // half a second later.
        Zemble::Scene loaded = Zemble::SceneManager::GetSceneByName(sceneName);
        if (!loaded.IsValid()) {
            Debug::LogFormat("加载场景失败, {0}", sceneName);
            return;
        }
        Debug::LogFormat("加载场景成功 {0} {1}", loaded.name(), loaded.rootCount());
        Zemble::GameObject* main = Zemble::GameObject::Find("Main");
        // The scene test driver drives the map (devtools services).
        if (const auto addDriver = DevtoolsServices::Get().addSceneDriver; main && addDriver) addDriver(main);
    }, 0.5f);
}

// Forgets the loaded bundles, both indexes and the update address, so Startup logs an error and
// does nothing until an address is set again.
void RuntimeGUIResMgr::ResetForTests() {
    loadedBundles_.clear();
    manifest_ = nullptr;
    updateUrl_.clear();
    bundleVersions_.clear();
}
