#pragma once
// The static entry point of the asset pipeline. It owns one bundle cache, download queue, bundle
// loader, bundle manager and file-size table, starts the pipeline from the manifest bundle
// (LoadLocalManifest registers the per-frame step with the Scheduler), and turns requests for
// assets and scenes into load objects or callbacks. Failures are texts on the load objects and
// log lines of the "AssetManager" logger, never exceptions. Main thread only.
//
//   AssetManager::LoadLocalManifest("AssetBundle");            // once, at start-up
//   auto wait = AssetManager::LoadObject(AssetID("ui/main", "Panel.prefab"), "GameObject");
//   co_yield wait;                                              // inside a routine
//   auto* panel = wait->GetObject<Zemble::GameObject>();        // none on failure (wait->Error())
//   ...
//   AssetManager::UnloadAsseBundle("ui/main");                 // gives back what the load retained
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetBundleDownloader.h"
#include "framework/assets/AssetID.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/assets/Hash128.h"
#include "platform/engine/core/SceneManager.h"

namespace Zemble {
class AssetBundleManifest;
class Object;
}

namespace Takrel {

class AssetBundleCache;
class AssetBundleFileInfo;
class AssetBundleLoader;
class AssetBundleManager;
class WaitLoadAsset;
class WaitLoadFileInfo;
class WaitLoadLevel;
class WaitLoadObject;
class WaitUpdateAssetBundle;

class AssetManager {
public:
    // Progress, download speed (bytes per second), bytes downloaded, content length.
    using UpdateDelegate = std::function<void(float, int, int, int)>;
    using ErrorCallback = std::function<void(const std::string& error)>;
    using ObjectCallback = std::function<void(Zemble::Object* asset)>;
    using FileInfoCallback = std::function<void(const std::string& error, std::shared_ptr<AssetBundleFileInfo> fileInfo)>;
    using ProgressCallback = std::function<void(float progress)>;

    // Start-up and maintenance.
    static std::shared_ptr<WaitLoadAsset> LoadLocalManifest(const std::string& manifestBundleName);
    static std::shared_ptr<WaitLoadAsset> LoadRemoteManifest(const std::string& manifestBundleName);
    static void LoadRemoteManifest(const std::string& manifestBundleName, ErrorCallback complete);
    static Zemble::AssetBundleManifest* Manifest();
    static bool HasManifest();
    static std::string LoadVersion();
    static bool SaveVersion(const std::string& version);
    static const std::string& CachePath();
    static void ClearCache();
    static const std::string& DownloadingURL();
    static void SetDownloadingURL(std::string url);
    static const std::string& AssetVersion();
    static void SetAssetVersion(std::string version);
    static bool IgnoreHashCheck();
    static void SetIgnoreHashCheck(bool value);
    static const std::vector<std::string>& ActiveVariants();
    static void SetActiveVariants(std::vector<std::string> variants);
    static AssetBundleDownloader::UrlEvent& DownloadStartEvent();
    static AssetBundleDownloader::UrlEvent& DownloadFinishEvent();
    static void SetAssetBundleLoadMaxCount(int loadCount, int writeCount);
    static bool ExistedInStreaming(const std::string& filePath);
    // A local copy of the bundle with the hash (without one: the manifest's) exists.
    static bool IsVersionCached(const std::string& bundleName);
    static bool IsVersionCached(const std::string& bundleName, const Zemble::Hash128& hash);
    static std::shared_ptr<WaitLoadFileInfo> LoadFileInfo();
    static void LoadFileInfo(FileInfoCallback complete);
    static std::shared_ptr<WaitUpdateAssetBundle> UpdateBundle(const std::string& bundleName);
    static std::shared_ptr<WaitUpdateAssetBundle> UpdateBundle(const std::string& bundleName, const Zemble::Hash128& hash);
    static void UpdateBundle(const std::string& bundleName, UpdateDelegate update, ErrorCallback complete);
    static void UpdateBundle(const std::string& bundleName, const Zemble::Hash128& hash, UpdateDelegate update,
                             ErrorCallback complete);

    // Synchronous loads from local files; they retain the bundle.
    static Zemble::AssetBundle* LoadBundleLocal(const std::string& bundleName);
    static Zemble::Object* LoadObjectLocal(const AssetID& id, const std::string& assetType);
    static Zemble::Object* LoadObjectLocal(const std::string& bundleName, const std::string& assetName, const std::string& assetType);

    // Asset loads; they retain the bundle. The asset type is the engine's type name ("" or
    // "Object": any type).
    static std::shared_ptr<WaitLoadObject> LoadObject(const AssetID& id, const std::string& assetType);
    static std::shared_ptr<WaitLoadObject> LoadObject(const std::string& bundleName, const std::string& assetName,
                                                      const std::string& assetType);
    static std::shared_ptr<WaitLoadObject> LoadObjectSync(const AssetID& id, const std::string& assetType);
    static std::shared_ptr<WaitLoadObject> LoadObjectSync(const std::string& bundleName, const std::string& assetName,
                                                          const std::string& assetType);
    static void LoadObject(const AssetID& id, const std::string& assetType, ObjectCallback complete);
    static void LoadObjectSync(const AssetID& id, const std::string& assetType, ObjectCallback complete);
    template <class T>
    static std::shared_ptr<WaitLoadObject> LoadObject(const AssetID& id) {
        return LoadObject(id, Zemble::AssetBundle::TypeNameOf<T>());
    }

    // Scene loads; they retain the bundle.
    static std::shared_ptr<WaitLoadLevel> LoadLevel(const AssetID& id, Zemble::LoadSceneMode mode);
    static std::shared_ptr<WaitLoadLevel> LoadLevel(const std::string& bundleName, const std::string& levelName,
                                                    Zemble::LoadSceneMode mode);
    static std::shared_ptr<WaitLoadLevel> LoadLevelSync(const AssetID& id, Zemble::LoadSceneMode mode);
    static std::shared_ptr<WaitLoadLevel> LoadLevelSync(const std::string& bundleName, const std::string& levelName,
                                                        Zemble::LoadSceneMode mode);
    static void LoadLevel(const AssetID& id, Zemble::LoadSceneMode mode, std::function<void()> complete);
    static void LoadLevel(const std::string& bundleName, const std::string& levelName, Zemble::LoadSceneMode mode,
                          std::function<void()> complete, ProgressCallback progress);
    static void LoadLevelSync(const AssetID& id, Zemble::LoadSceneMode mode, std::function<void()> complete);

    static std::vector<std::string> GetAssetsNamesInBundle(const std::string& bundleName, bool fullName);
    static std::vector<std::string> GetDependBundles(const std::string& bundleName);
    static std::vector<std::string> GetBundlesWithoutCached(const std::string& bundleName);
    static bool UnloadAsseBundle(const std::string& bundleName);
    static void UnloadAllUnUsedAssetBundle();

    // Shuts the pipeline down: yield on the result; it is over once no bundle is still loading,
    // and then every bundle is unloaded and the per-frame step removed.
    static Zemble::WaitUntil Dispose();

    static void SetIsUseOBB(bool value);
    static bool GetIsUseOBB();

    // The pipeline's parts (tools, diagnostics and tests).
    static AssetBundleCache& Cache();
    static AssetBundleLoader& Loader();
    static AssetBundleManager& BundleManager();
    static AssetBundleDownloader& Downloader();
    static AssetBundleFileInfo& FileInfo();
    static size_t ProgressWaitingCount();
    static bool IsRunning();
    // Drops the whole pipeline state (unloading its bundles) and builds it anew from the current
    // folders; for tests and for a restart of the game.
    static void Reset();

private:
    static void Update();
};

} // namespace Takrel
