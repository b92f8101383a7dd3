/*
 * Runs the asset pipeline behind static methods that share one lazily built State. A load asks the
 * bundle manager to start the bundle, then puts a wait object on progressWaitings, where Update
 * polls it until it is finished. LoadLocalManifest hooks Update to the frame loop, so it has to
 * come first for requests to advance by themselves. The overloads with callbacks hand the same
 * waits to coroutines, which call back when the wait ends. Dispose winds the work down over
 * several frames, while Reset drops the State at once.
 */
#include "framework/assets/AssetManager.h"

#include "platform/engine/core/Engine.h"

#include <list>

#include "framework/assets/AssetBundleCache.h"
#include "framework/assets/AssetBundleFileInfo.h"
#include "framework/assets/AssetBundleItem.h"
#include "framework/assets/AssetBundleLoadTask.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/WaitLoadFileInfo.h"
#include "framework/assets/WaitLoadLevelFull.h"
#include "framework/assets/WaitLoadLevelFullSync.h"
#include "framework/assets/WaitLoadManifest.h"
#include "framework/assets/WaitLoadObjectFull.h"
#include "framework/assets/WaitLoadObjectFullSync.h"
#include "framework/assets/WaitUpdateAssetBundle.h"
#include "framework/core/LogSystem.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {

// The order of the members matters, since they are initialised from top to bottom: the loader is
// built from the cache and the downloader, and the manager from the loader.
struct State {
    Logger& logger = LogSystem::GetLogger("AssetManager");
    std::shared_ptr<AssetBundleCache> bundleCache = std::make_shared<AssetBundleCache>();
    std::shared_ptr<AssetBundleDownloader> bundleDownloader = std::make_shared<AssetBundleDownloader>();
    std::shared_ptr<AssetBundleLoader> bundleLoader = std::make_shared<AssetBundleLoader>(bundleCache, bundleDownloader);
    std::shared_ptr<AssetBundleManager> bundleManager = std::make_shared<AssetBundleManager>(bundleLoader);
    std::shared_ptr<AssetBundleFileInfo> fileInfo = std::make_shared<AssetBundleFileInfo>();
    // Waits that still need polling. The list shares ownership, so a request goes on even when its
    // caller drops the returned pointer.
    std::list<std::shared_ptr<WaitLoadAsset>> progressWaitings;
    Scheduler::FrameListenerHandle updateHandle;
    bool isUseObb = false;
};

// Gives access to the slot without filling it. Reset and IsRunning use it directly, because going
// through S() would build a pipeline just to stop or inspect it.
std::unique_ptr<State>& StateSlot() {
    static std::unique_ptr<State> state;
    return state;
}

// Builds the State on first use, so even a plain getter can bring the pipeline into being. After a
// Reset the next call starts over with default settings and registers another shutdown step; Reset
// accepts an empty slot, so repeated steps do not conflict.
State& S() {
    auto& slot = StateSlot();
    if (!slot) {
        slot = std::make_unique<State>();
        // At exit the pipeline lets go of its downloads and loads while the engine still stands,
        // not whenever the static slot happens to die.
        Zemble::Engine::AddShutdownStep(Zemble::ShutdownStage::DropWork, "asset pipeline", [] { AssetManager::Reset(); });
    }
    return *slot;
}

// Called from a destructor, so an engine exception is logged instead of passed on. The handle is
// emptied even if the removal failed, which makes a second call return at once.
void RemoveListener(Scheduler::FrameListenerHandle& handle) noexcept {
    if (!handle) return;
    try {
        if (Scheduler::HasFrameListener(handle)) Scheduler::RemoveFrameListener(handle);
    } catch (const Zemble::Exception& e) {
        Zemble::Debug::LogException(e, "AssetManager");
    }
    handle.reset();
}

// Removes a frame listener when the routine that made it ends, however it ends.
struct ListenerGuard {
    Scheduler::FrameListenerHandle handle;
    ~ListenerGuard() { RemoveListener(handle); }
};

// Completions always come on a later frame, also for a request that failed at once, so that a
// caller never sees its callback run inside its own call.
Zemble::Coroutine LoadObjectRoutine(std::shared_ptr<WaitLoadObject> wait, AssetManager::ObjectCallback complete) {
    // The coroutine holds its own copies of wait and complete, so both outlive the call that
    // started it.
    if (wait->keepWaiting()) co_yield wait;
    else co_yield nullptr;
    // An error does not suppress the callback: it is logged, and complete still receives whatever
    // GetObject returns, so callbacks must expect a null object.
    if (!wait->Error().empty()) S().logger.LogError(wait->Error());
    if (complete) complete(wait->GetObject());
}

Zemble::Coroutine LoadLevelRoutine(std::shared_ptr<WaitLoadLevel> wait, std::function<void()> complete,
                                   AssetManager::ProgressCallback progress) {
    {
        // The inner scope ends before complete is called, so progress is no longer reported once
        // the level is done. If the coroutine is destroyed while suspended, the guard goes with
        // its frame and removes the listener as well.
        ListenerGuard guard;
        if (progress) guard.handle = Scheduler::AddFrameListener([wait, progress] { progress(wait->Progress()); });
        if (wait->keepWaiting()) co_yield wait;
        else co_yield nullptr;
    }
    if (!wait->Error().empty()) S().logger.LogError(wait->Error());
    if (complete) complete();
}

Zemble::Coroutine LoadFileInfoRoutine(std::shared_ptr<WaitLoadFileInfo> wait, AssetManager::FileInfoCallback complete) {
    // Errors are not logged here but passed to the callback next to the file info, so reporting
    // them is up to the caller.
    co_yield wait;
    if (complete) complete(wait->Error(), wait->FileInfo());
}

Zemble::Coroutine LoadRemoteManifestRoutine(std::shared_ptr<WaitLoadAsset> wait, AssetManager::ErrorCallback complete) {
    co_yield wait;
    if (complete) complete(wait->Error());
}

Zemble::Coroutine UpdateBundleRoutine(std::shared_ptr<WaitUpdateAssetBundle> wait, AssetManager::UpdateDelegate update,
                                      AssetManager::ErrorCallback complete) {
    {
        // Works as in LoadLevelRoutine: the listener is gone before complete runs, so no update
        // call can follow the completion.
        ListenerGuard guard;
        if (update)
            guard.handle = Scheduler::AddFrameListener([wait, update] {
                // Called once per frame while the wait is pending, with the progress first, then
                // the speed, the bytes so far and the total length.
                update(wait->Progress(), wait->DownloadSpeed(), wait->BytesDownloaded(), wait->ContentLength());
            });
        co_yield wait;
    }
    if (complete) complete(wait->Error());
}

} // namespace

// One step of the pipeline. The loader and the manager go first, so that the waits polled after
// them already see what changed in this step.
void AssetManager::Update() {
    State& s = S();
    s.bundleLoader->Update();
    s.bundleManager->Update();
    for (auto it = s.progressWaitings.begin(); it != s.progressWaitings.end();) {
        // The copy keeps the wait alive while its Update runs. A request added to the end of the
        // list meanwhile leaves the iterator valid, as std::list guarantees, and is polled in this
        // same pass.
        auto wait = *it;
        if (!wait->Update()) it = s.progressWaitings.erase(it);
        else ++it;
    }
}

// Besides starting the manifest load, this is the place where Update gets its frame listener.
// LoadRemoteManifest and the other loads do not add one. The listener is in place before the load
// is tried, so the pipeline keeps running even if nullptr is returned.
std::shared_ptr<WaitLoadAsset> AssetManager::LoadLocalManifest(const std::string& manifestBundleName) {
    State& s = S();
    // One step per frame: a second start replaces the listener of the first instead of adding one.
    RemoveListener(s.updateHandle);
    s.updateHandle = Scheduler::AddFrameListener([] { AssetManager::Update(); });
    if (!s.bundleManager->LoadLocalManifest(manifestBundleName)) {
        s.logger.LogError("Can not load local manifest: {0}", manifestBundleName);
        // Unlike LoadObject and LoadLevel, which return a failed wait, the manifest loads signal a
        // refused start with nullptr, so the result must be checked.
        return nullptr;
    }
    auto wait = std::make_shared<WaitLoadManifest>(s.bundleManager.get(), manifestBundleName, "AssetBundleManifest",
                                                   Zemble::AssetBundleManifest::kAssetType);
    s.progressWaitings.push_back(wait);
    return wait;
}

// Leaves the frame listener alone, so its wait advances only while the one from LoadLocalManifest
// is active.
std::shared_ptr<WaitLoadAsset> AssetManager::LoadRemoteManifest(const std::string& manifestBundleName) {
    State& s = S();
    if (!s.bundleManager->LoadRemoteManifest(manifestBundleName)) {
        s.logger.LogError("Can not load local manifest: {0}", manifestBundleName);
        return nullptr;
    }
    auto wait = std::make_shared<WaitLoadManifest>(s.bundleManager.get(), manifestBundleName, "AssetBundleManifest",
                                                   Zemble::AssetBundleManifest::kAssetType);
    s.progressWaitings.push_back(wait);
    return wait;
}

void AssetManager::LoadRemoteManifest(const std::string& manifestBundleName, ErrorCallback complete) {
    auto wait = LoadRemoteManifest(manifestBundleName);
    if (!wait) {
        // A refused start is reported inside this call, before it returns. In the normal case
        // complete runs later, from the coroutine.
        if (complete) complete("Can not load remote manifest: " + manifestBundleName);
        return;
    }
    Scheduler::RunCoroutine(LoadRemoteManifestRoutine(wait, std::move(complete)));
}

// Null until a manifest has been loaded, and again after Dispose. The methods below that need
// hashes or dependencies check for this.
Zemble::AssetBundleManifest* AssetManager::Manifest() { return S().bundleManager->Manifest(); }
bool AssetManager::HasManifest() { return Manifest() != nullptr; }
std::string AssetManager::LoadVersion() { return S().bundleCache->LoadVersion(); }
bool AssetManager::SaveVersion(const std::string& version) { return S().bundleCache->SaveVersion(version); }
const std::string& AssetManager::CachePath() { return S().bundleCache->CachePath(); }
void AssetManager::ClearCache() { S().bundleCache->ClearCache(); }
const std::string& AssetManager::DownloadingURL() { return S().bundleLoader->DownloadingURL(); }
void AssetManager::SetDownloadingURL(std::string url) { S().bundleLoader->SetDownloadingURL(std::move(url)); }
const std::string& AssetManager::AssetVersion() { return S().bundleLoader->AssetVersion(); }
void AssetManager::SetAssetVersion(std::string version) { S().bundleLoader->SetAssetVersion(std::move(version)); }
bool AssetManager::IgnoreHashCheck() { return S().bundleLoader->IgnoreHashCheck(); }
void AssetManager::SetIgnoreHashCheck(bool value) { S().bundleLoader->SetIgnoreHashCheck(value); }
const std::vector<std::string>& AssetManager::ActiveVariants() { return S().bundleManager->ActiveVariants(); }
void AssetManager::SetActiveVariants(std::vector<std::string> variants) { S().bundleManager->SetActiveVariants(std::move(variants)); }
AssetBundleDownloader::UrlEvent& AssetManager::DownloadStartEvent() { return S().bundleDownloader->DownloadStartEvent; }
AssetBundleDownloader::UrlEvent& AssetManager::DownloadFinishEvent() { return S().bundleDownloader->DownloadFinishEvent; }

// The two limits live in different places: the load count belongs to the manager and goes with the
// State, while the write count is static in AssetBundleLoadTask and outlives it. That is why Reset
// restores the second one by hand.
void AssetManager::SetAssetBundleLoadMaxCount(int loadCount, int writeCount) {
    S().bundleManager->SetMaxLoadingCount(loadCount);
    AssetBundleLoadTask::SetMaxWriteCountLimit(writeCount);
}

bool AssetManager::ExistedInStreaming(const std::string& filePath) { return S().bundleCache->ExistedInStreaming(filePath); }

bool AssetManager::IsVersionCached(const std::string& bundleName) {
    auto* manifest = Manifest();
    // Without a manifest there is no hash to look up, so false can also mean "not known yet". The
    // overload with an explicit hash works without a manifest.
    if (!manifest) return false;
    return IsVersionCached(bundleName, manifest->GetAssetBundleHash(bundleName));
}

bool AssetManager::IsVersionCached(const std::string& bundleName, const Zemble::Hash128& hash) {
    return S().bundleCache->IsVersionCached(bundleName, hash);
}

std::shared_ptr<WaitLoadFileInfo> AssetManager::LoadFileInfo() {
    State& s = S();
    Zemble::Debug::Assert(!s.bundleLoader->DownloadingURL().empty(), "DownloadingURL is empty.");
    // The separator is added here, so the downloading URL should be set without a trailing slash:
    // "base" gives "base/file_info.txt", "base/" would give two slashes.
    return s.fileInfo->Load(s.bundleLoader->DownloadingURL() + "/file_info.txt");
}

void AssetManager::LoadFileInfo(FileInfoCallback complete) {
    Scheduler::RunCoroutine(LoadFileInfoRoutine(LoadFileInfo(), std::move(complete)));
}

std::shared_ptr<WaitUpdateAssetBundle> AssetManager::UpdateBundle(const std::string& bundleName) {
    auto* manifest = Manifest();
    // Without a manifest the update is still requested, with a default-constructed hash.
    return UpdateBundle(bundleName, manifest ? manifest->GetAssetBundleHash(bundleName) : Zemble::Hash128());
}

std::shared_ptr<WaitUpdateAssetBundle> AssetManager::UpdateBundle(const std::string& bundleName, const Zemble::Hash128& hash) {
    return S().bundleLoader->UpdateBundle(bundleName, hash);
}

void AssetManager::UpdateBundle(const std::string& bundleName, UpdateDelegate update, ErrorCallback complete) {
    auto* manifest = Manifest();
    UpdateBundle(bundleName, manifest ? manifest->GetAssetBundleHash(bundleName) : Zemble::Hash128(), std::move(update),
                 std::move(complete));
}

void AssetManager::UpdateBundle(const std::string& bundleName, const Zemble::Hash128& hash, UpdateDelegate update,
                                ErrorCallback complete) {
    auto wait = UpdateBundle(bundleName, hash);
    // A wait that already carries an error is reported at once, inside this call, and no coroutine
    // is started. Callers must therefore be ready for complete to run before UpdateBundle returns.
    if (!wait->Error().empty()) {
        if (complete) complete(wait->Error());
        return;
    }
    Scheduler::RunCoroutine(UpdateBundleRoutine(wait, std::move(update), std::move(complete)));
}

Zemble::AssetBundle* AssetManager::LoadBundleLocal(const std::string& bundleName) {
    return S().bundleManager->LoadAssetBundleSync(bundleName);
}

Zemble::Object* AssetManager::LoadObjectLocal(const AssetID& id, const std::string& assetType) {
    return LoadObjectLocal(id.BundleName(), id.AssetName(), assetType);
}

Zemble::Object* AssetManager::LoadObjectLocal(const std::string& bundleName, const std::string& assetName,
                                              const std::string& assetType) {
    // The bundle is obtained first and the asset is read from it directly, with no wait object and
    // no dependence on Update. Null means that either the bundle or the asset could not be had.
    Zemble::AssetBundle* bundle = LoadBundleLocal(bundleName);
    return bundle ? bundle->LoadAsset(assetName, assetType) : nullptr;
}

std::shared_ptr<WaitLoadObject> AssetManager::LoadObject(const AssetID& id, const std::string& assetType) {
    // The getters turn a missing name into empty text, so an id with missing fields is treated
    // like one with empty names.
    return LoadObject(id.BundleName(), id.AssetName(), assetType);
}

std::shared_ptr<WaitLoadObject> AssetManager::LoadObject(const std::string& bundleName, const std::string& assetName,
                                                         const std::string& assetType) {
    State& s = S();
    // If the manager refuses, the caller gets a failed wait instead of nullptr. It is not put on
    // progressWaitings, as there is nothing left to poll, and LoadObjectRoutine picks up its
    // error.
    if (!s.bundleManager->LoadAssetBundleInternal(bundleName, false, false))
        return WaitLoadObjectFull::Failed("Load asset bundle {0}:{1} failed.", bundleName, assetName);
    auto wait = std::make_shared<WaitLoadObjectFull>(s.bundleManager.get(), bundleName, assetName, assetType);
    s.progressWaitings.push_back(wait);
    return wait;
}

std::shared_ptr<WaitLoadObject> AssetManager::LoadObjectSync(const AssetID& id, const std::string& assetType) {
    return LoadObjectSync(id.BundleName(), id.AssetName(), assetType);
}

std::shared_ptr<WaitLoadObject> AssetManager::LoadObjectSync(const std::string& bundleName, const std::string& assetName,
                                                             const std::string& assetType) {
    State& s = S();
    // The true passed here is what sets this request to the manager apart from the one in
    // LoadObject, together with the wait type below.
    if (!s.bundleManager->LoadAssetBundleInternal(bundleName, true, false))
        return WaitLoadObjectFull::Failed("Load asset bundle {0}:{1} failed.", bundleName, assetName);
    auto wait = std::make_shared<WaitLoadObjectFullSync>(s.bundleManager.get(), bundleName, assetName, assetType);
    // Even the Sync variant returns a wait that Update polls, so the object should be taken from
    // the wait once it is done. LoadObjectLocal is the call that returns the object itself.
    s.progressWaitings.push_back(wait);
    return wait;
}

void AssetManager::LoadObject(const AssetID& id, const std::string& assetType, ObjectCallback complete) {
    // The load starts right here, while the argument is evaluated; the coroutine only waits for
    // the result and delivers it.
    Scheduler::RunCoroutine(LoadObjectRoutine(LoadObject(id, assetType), std::move(complete)));
}

void AssetManager::LoadObjectSync(const AssetID& id, const std::string& assetType, ObjectCallback complete) {
    Scheduler::RunCoroutine(LoadObjectRoutine(LoadObjectSync(id, assetType), std::move(complete)));
}

std::shared_ptr<WaitLoadLevel> AssetManager::LoadLevel(const AssetID& id, Zemble::LoadSceneMode mode) {
    return LoadLevel(id.BundleName(), id.AssetName(), mode);
}

std::shared_ptr<WaitLoadLevel> AssetManager::LoadLevel(const std::string& bundleName, const std::string& levelName,
                                                       Zemble::LoadSceneMode mode) {
    State& s = S();
    // Follows the same pattern as LoadObject: a refused bundle yields a failed wait that is not
    // polled, an accepted one a wait that Update drives.
    if (!s.bundleManager->LoadAssetBundleInternal(bundleName, false, false))
        return WaitLoadLevelFull::Failed("Load Level {0}:{1} failed.", bundleName, levelName);
    auto wait = std::make_shared<WaitLoadLevelFull>(s.bundleManager.get(), bundleName, levelName, mode);
    s.progressWaitings.push_back(wait);
    return wait;
}

std::shared_ptr<WaitLoadLevel> AssetManager::LoadLevelSync(const AssetID& id, Zemble::LoadSceneMode mode) {
    return LoadLevelSync(id.BundleName(), id.AssetName(), mode);
}

std::shared_ptr<WaitLoadLevel> AssetManager::LoadLevelSync(const std::string& bundleName, const std::string& levelName,
                                                           Zemble::LoadSceneMode mode) {
    State& s = S();
    if (!s.bundleManager->LoadAssetBundleInternal(bundleName, true, false))
        return WaitLoadLevelFull::Failed("Load Level {0}:{1} failed.", bundleName, levelName);
    auto wait = std::make_shared<WaitLoadLevelFullSync>(s.bundleManager.get(), bundleName, levelName, mode);
    s.progressWaitings.push_back(wait);
    return wait;
}

void AssetManager::LoadLevel(const AssetID& id, Zemble::LoadSceneMode mode, std::function<void()> complete) {
    // With nullptr as progress, LoadLevelRoutine adds no frame listener.
    Scheduler::RunCoroutine(LoadLevelRoutine(LoadLevel(id, mode), std::move(complete), nullptr));
}

void AssetManager::LoadLevel(const std::string& bundleName, const std::string& levelName, Zemble::LoadSceneMode mode,
                             std::function<void()> complete, ProgressCallback progress) {
    Scheduler::RunCoroutine(LoadLevelRoutine(LoadLevel(bundleName, levelName, mode), std::move(complete), std::move(progress)));
}

void AssetManager::LoadLevelSync(const AssetID& id, Zemble::LoadSceneMode mode, std::function<void()> complete) {
    Scheduler::RunCoroutine(LoadLevelRoutine(LoadLevelSync(id, mode), std::move(complete), nullptr));
}

std::vector<std::string> AssetManager::GetAssetsNamesInBundle(const std::string& bundleName, bool fullName) {
    // Listing the names needs the bundle itself, so this call may load it synchronously. An empty
    // result can mean a failed load as well as a bundle without assets.
    Zemble::AssetBundle* bundle = LoadBundleLocal(bundleName);
    if (!bundle) return {};
    std::vector<std::string> names = bundle->GetAllAssetNames();
    if (!fullName)
        for (auto& name : names) {
            // Keeps what follows the last slash: in "assets/ui/icon.png" it is at index 9, so 10
            // characters are erased and "icon.png" remains. Names without a slash stay as they
            // are, and files of the same name in different folders become equal entries.
            size_t slash = name.find_last_of('/');
            if (slash != std::string::npos) name.erase(0, slash + 1);
        }
    return names;
}

std::vector<std::string> AssetManager::GetDependBundles(const std::string& bundleName) {
    auto* manifest = Manifest();
    return manifest ? manifest->GetAllDependencies(bundleName) : std::vector<std::string>();
}

std::vector<std::string> AssetManager::GetBundlesWithoutCached(const std::string& bundleName) {
    // An empty list without a manifest does not mean that everything is cached; check HasManifest
    // to tell the cases apart.
    if (!HasManifest()) return {};
    return S().bundleManager->GetBundlesWithoutCached(bundleName);
}

bool AssetManager::UnloadAsseBundle(const std::string& bundleName) { return S().bundleManager->UnloadAsseBundle(bundleName); }
void AssetManager::UnloadAllUnUsedAssetBundle() { S().bundleManager->UnloadAllUnusedAssetBundle(); }

// Works in two phases. The loader, the manifest and the pending waits are dropped at once, but the
// bundles are unloaded only when the returned WaitUntil is polled and nothing is loading any more,
// so the caller has to yield it. The State itself stays, and a later LoadLocalManifest can start
// the frame listener again.
Zemble::WaitUntil AssetManager::Dispose() {
    State& s = S();
    s.bundleLoader->Dispose();
    s.bundleManager->SetManifest(nullptr);
    s.progressWaitings.clear();
    // Shared with the lambda, so the manager stays alive for the wait even if Reset drops the
    // State first.
    auto manager = s.bundleManager;
    return Zemble::WaitUntil([manager] {
        // The frame listener is still in place at this point, so Update keeps stepping the loads
        // that this waits for.
        if (manager->HasLoadingBundles()) return false;
        auto& slot = StateSlot();
        // The pipeline may have been reset meanwhile; only the one this call disposed stops.
        if (slot && slot->bundleManager == manager) RemoveListener(slot->updateHandle);
        manager->UnloadAll();
        return true;
    });
}

void AssetManager::SetIsUseOBB(bool value) { S().isUseObb = value; }
bool AssetManager::GetIsUseOBB() { return S().isUseObb; }

// These accessors return references without ownership. Reset lets go of the objects behind them,
// so fetch them anew instead of keeping them.
AssetBundleCache& AssetManager::Cache() { return *S().bundleCache; }
AssetBundleLoader& AssetManager::Loader() { return *S().bundleLoader; }
AssetBundleManager& AssetManager::BundleManager() { return *S().bundleManager; }
AssetBundleDownloader& AssetManager::Downloader() { return *S().bundleDownloader; }
AssetBundleFileInfo& AssetManager::FileInfo() { return *S().fileInfo; }
size_t AssetManager::ProgressWaitingCount() { return S().progressWaitings.size(); }

bool AssetManager::IsRunning() {
    auto& slot = StateSlot();
    return slot && slot->updateHandle && Scheduler::HasFrameListener(slot->updateHandle);
}

// Tears down at once, without waiting for running loads as Dispose does. The next use of the
// pipeline builds a new State.
void AssetManager::Reset() {
    auto& slot = StateSlot();
    if (slot) {
        // Has to come before the slot is emptied: a listener left behind would call Update on the
        // next frame, and S() would bring the pipeline back.
        RemoveListener(slot->updateHandle);
        slot->bundleManager->UnloadAll();
        slot.reset();
    }
    // These limits are static, so they are restored even if no State exists; otherwise a value
    // from SetAssetBundleLoadMaxCount would carry over into the next pipeline.
    AssetBundleLoadTask::ClearWriteCountLimit();
    AssetBundleLoadTask::SetMaxWriteCountLimit(5);
}

} // namespace Takrel
