#pragma once
// Decides where a bundle comes from: a local copy with the asked hash (cache, then shipped
// files), or a download into the cache ("{DownloadingURL}/{name}?v={hash text}"). Keeps the
// running load tasks and steps them once per frame. Main thread only.
#include <list>
#include <memory>
#include <string>

#include "platform/engine/assets/Hash128.h"

namespace Zemble {
class AssetBundle;
}

namespace Takrel {

class AssetBundleCache;
class AssetBundleDownloader;
class AssetBundleLoadTask;
class WaitLoadAssetBundle;
class WaitUpdateAssetBundle;

class AssetBundleLoader {
public:
    AssetBundleLoader(std::shared_ptr<AssetBundleCache> cache, std::shared_ptr<AssetBundleDownloader> downloader);

    const std::string& DownloadingURL() const { return downloadingURL_; }
    void SetDownloadingURL(std::string url) { downloadingURL_ = std::move(url); }
    const std::string& AssetVersion() const { return assetVersion_; }
    void SetAssetVersion(std::string version) { assetVersion_ = std::move(version); }
    bool IgnoreHashCheck() const { return ignoreHashCheck_; }
    void SetIgnoreHashCheck(bool value) { ignoreHashCheck_ = value; }

    // Makes sure the version is on the device without opening it.
    std::shared_ptr<WaitUpdateAssetBundle> UpdateBundle(const std::string& name, const Zemble::Hash128& hash);
    // A local copy, a running task for the same version, or a new download; none for a name that
    // is not a safe path.
    std::shared_ptr<WaitLoadAssetBundle> Load(const std::string& name, const Zemble::Hash128& hash, bool synchronous);
    // Opens a local file (synchronously, or as an open task); asynchronous: none without one.
    std::shared_ptr<WaitLoadAssetBundle> LoadLocal(const std::string& name, const Zemble::Hash128& hash, bool synchronous);
    std::shared_ptr<WaitLoadAssetBundle> LoadLocal(const std::string& name, bool synchronous);
    Zemble::AssetBundle* LoadLocalSync(const std::string& name);
    Zemble::AssetBundle* LoadLocalSync(const std::string& name, const Zemble::Hash128& hash);
    // Downloads the bundle without a hash (the manifest bundle), whatever is on the device.
    std::shared_ptr<WaitLoadAssetBundle> LoadRemote(const std::string& name);
    bool IsLocalCached(const std::string& name, const Zemble::Hash128& hash);
    // Running downloads only write their files from now on.
    void Dispose();
    void Update();
    std::string GetRemotePath(const std::string& name, const std::string& variant) const;

    const std::list<std::shared_ptr<AssetBundleLoadTask>>& Tasks() const { return tasks_; }
    const std::shared_ptr<AssetBundleCache>& Cache() const { return cache_; }
    const std::shared_ptr<AssetBundleDownloader>& Downloader() const { return downloader_; }

private:
    std::shared_ptr<AssetBundleLoadTask> StartDownloadTask(bool updateOnly, const std::string& name, const Zemble::Hash128& hash,
                                                           const std::string& variant);

    std::shared_ptr<AssetBundleCache> cache_;
    std::shared_ptr<AssetBundleDownloader> downloader_;
    std::list<std::shared_ptr<AssetBundleLoadTask>> tasks_;
    std::string downloadingURL_;
    std::string assetVersion_;
    bool ignoreHashCheck_ = false;
};

} // namespace Takrel
