/*
 * Chooses between a local copy and a download for each bundle request and returns a waiter for the
 * result. Asynchronous work becomes a task in tasks_, where later requests can join it instead of
 * starting another. Update steps the tasks and drops a task once its own Update returns false, so
 * waiters tied to a task depend on Update being called regularly. Synchronous local opens bypass
 * the list.
 */
#include "framework/assets/AssetBundleLoader.h"

#include "framework/assets/AssetBundleCache.h"
#include "framework/assets/AssetBundleDownloader.h"
#include "framework/assets/AssetBundleLoadTask.h"
#include "framework/assets/WaitLoadAssetBundle.h"
#include "framework/assets/WaitUpdateAssetBundle.h"
#include "platform/engine/base/Format.h"

namespace Takrel {

AssetBundleLoader::AssetBundleLoader(std::shared_ptr<AssetBundleCache> cache, std::shared_ptr<AssetBundleDownloader> downloader)
    : cache_(std::move(cache)), downloader_(std::move(downloader)) {}

// An empty base address yields an empty path. Otherwise base "cdn", name "ui/main" and variant
// "12" give "cdn/ui/main?v=12".
std::string AssetBundleLoader::GetRemotePath(const std::string& name, const std::string& variant) const {
    if (downloadingURL_.empty()) return {};
    return Zemble::Format("{0}/{1}?v={2}", downloadingURL_, name, variant);
}

bool AssetBundleLoader::IsLocalCached(const std::string& name, const Zemble::Hash128& hash) {
    return !cache_->GetLocalPath(name, hash).empty();
}

// The list and the downloader share one task object. It is listed before it starts, so a request
// for the same bundle can already find it.
std::shared_ptr<AssetBundleLoadTask> AssetBundleLoader::StartDownloadTask(bool updateOnly, const std::string& name,
                                                                        const Zemble::Hash128& hash, const std::string& variant) {
    auto task = std::make_shared<AssetBundleLoadTask>(updateOnly, downloader_, GetRemotePath(name, variant), cache_, name, hash);
    tasks_.push_back(task);
    downloader_->Start(task);
    return task;
}

// Refusals come back as a waiter carrying an error, not as null. The cheap checks on hash and name
// run before the cache lookup, and a download starts only when no running task matches.
std::shared_ptr<WaitUpdateAssetBundle> AssetBundleLoader::UpdateBundle(const std::string& name, const Zemble::Hash128& hash) {
    if (!hash.isValid()) return std::make_shared<WaitUpdateAssetBundle>(std::string("Bundle hash is invalid."));
    if (!AssetBundleCache::IsSafeBundleName(name))
        return std::make_shared<WaitUpdateAssetBundle>("The bundle name " + name + " is not a path inside the cache folder.");
    if (IsLocalCached(name, hash)) return std::make_shared<WaitUpdateAssetBundle>();
    // A task begun by Load is joined as it is. Its update-only flag is not raised, so the earlier
    // caller still gets an opened bundle.
    for (const auto& task : tasks_)
        if (task->AssetBundleName() == name && task->Hash() == hash) return std::make_shared<WaitUpdateAssetBundle>(task);
    return std::make_shared<WaitUpdateAssetBundle>(StartDownloadTask(true, name, hash, hash.ToString()));
}

std::shared_ptr<WaitLoadAssetBundle> AssetBundleLoader::Load(const std::string& name, const Zemble::Hash128& hash, bool synchronous) {
    if (!AssetBundleCache::IsSafeBundleName(name)) return nullptr;
    // With ignoreHashCheck_ set, the request stays local even when no copy with this hash exists,
    // so this path starts no download.
    if (ignoreHashCheck_ || IsLocalCached(name, hash)) return LoadLocal(name, hash, synchronous);
    for (const auto& task : tasks_) {
        if (task->AssetBundleName() == name && task->Hash() == hash) {
            // The task may have been started by UpdateBundle, which only writes the file; this
            // caller also needs the bundle opened.
            task->SetUpdateOnly(false);
            return std::make_shared<WaitLoadAssetBundle>(task);
        }
    }
    return std::make_shared<WaitLoadAssetBundle>(StartDownloadTask(false, name, hash, hash.ToString()));
}

std::shared_ptr<WaitLoadAssetBundle> AssetBundleLoader::LoadLocal(const std::string& name, const Zemble::Hash128& hash,
                                                                bool synchronous) {
    if (synchronous) return std::make_shared<WaitLoadAssetBundle>(cache_->LoadFromCacheSync(name, hash, ignoreHashCheck_));
    auto request = cache_->LoadFromCache(name, hash, ignoreHashCheck_);
    // Without a request there is nothing to step, so no task is listed and the caller must handle
    // null.
    if (!request) return nullptr;
    auto task = std::make_shared<AssetBundleLoadTask>(cache_, request, name, hash);
    tasks_.push_back(task);
    return std::make_shared<WaitLoadAssetBundle>(task);
}

std::shared_ptr<WaitLoadAssetBundle> AssetBundleLoader::LoadLocal(const std::string& name, bool synchronous) {
    if (synchronous) return std::make_shared<WaitLoadAssetBundle>(cache_->LoadFromCacheSync(name));
    auto request = cache_->LoadFromCache(name);
    if (!request) return nullptr;
    auto task = std::make_shared<AssetBundleLoadTask>(cache_, request, name);
    tasks_.push_back(task);
    return std::make_shared<WaitLoadAssetBundle>(task);
}

Zemble::AssetBundle* AssetBundleLoader::LoadLocalSync(const std::string& name) { return cache_->LoadFromCacheSync(name); }

Zemble::AssetBundle* AssetBundleLoader::LoadLocalSync(const std::string& name, const Zemble::Hash128& hash) {
    return cache_->LoadFromCacheSync(name, hash, ignoreHashCheck_);
}

std::shared_ptr<WaitLoadAssetBundle> AssetBundleLoader::LoadRemote(const std::string& name) {
    if (!AssetBundleCache::IsSafeBundleName(name)) return nullptr;
    // With no hash to compare, a running task matches by name alone. A new download uses
    // assetVersion_ as the variant in its address.
    for (const auto& task : tasks_) {
        if (task->AssetBundleName() == name) {
            task->SetUpdateOnly(false);
            return std::make_shared<WaitLoadAssetBundle>(task);
        }
    }
    return std::make_shared<WaitLoadAssetBundle>(StartDownloadTask(false, name, Zemble::Hash128(), assetVersion_));
}

// Tasks stay listed and still need Update to finish. Those not updating are left untouched.
void AssetBundleLoader::Dispose() {
    for (const auto& task : tasks_)
        if (task->Updating()) task->SetUpdateOnly(true);
}

void AssetBundleLoader::Update() {
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        // Keep the task alive through its step: it may hand itself to the download queue.
        auto task = *it;
        if (!task->Update()) it = tasks_.erase(it);
        else ++it;
    }
    // Reset once after the whole pass, not per task, because the call is static and shared by the
    // tasks.
    AssetBundleLoadTask::ClearWriteCountLimit();
}

} // namespace Takrel
