#pragma once
// Carries one bundle to an opened bundle: a download task fetches the file over HTTP, checks it
// against the bundle's hash, writes it into the cache (temporary file, then rename) and opens it;
// an open task only opens a local file. The loader steps every task once per frame.
//
// A download is tried at most 1 + 6 times; a try fails on a network error, an HTTP status of
// 400 or above, a body whose MD5 differs from the bundle's hash, or a failed write. At most
// MaxWriteCount downloaded files are written per frame over all tasks; a finished download
// beyond that hands its worker back and writes in a later frame.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/engine/assets/Hash128.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/web/WebRequest.h"

namespace Takrel {

class AssetBundleCache;
class AssetBundleDownloader;

class AssetBundleLoadTask : public std::enable_shared_from_this<AssetBundleLoadTask> {
public:
    static constexpr float SampleSpeedInitInterval = 0.05f;
    static constexpr float SampleSpeedUpdateInterval = 0.5f;
    static constexpr int maxReDownlodCount = 6;

    // A download task.
    AssetBundleLoadTask(bool updateOnly, std::weak_ptr<AssetBundleDownloader> downloader, std::string url,
                        std::shared_ptr<AssetBundleCache> cache, std::string bundleName,
                        Zemble::Hash128 hash = Zemble::Hash128());
    // An open task.
    AssetBundleLoadTask(std::shared_ptr<AssetBundleCache> cache, std::shared_ptr<Zemble::AssetBundleCreateRequest> request,
                        std::string bundleName, Zemble::Hash128 hash = Zemble::Hash128());

    // Sends a new GET for the URL (there must be none running).
    void StartDownload();
    // True: keep stepping me.
    bool Update();

    static void SetMaxWriteCountLimit(int count) { maxWriteCountInTime = count; }
    static void ClearWriteCountLimit() { writeCountInTime = 0; }
    static int MaxWriteCount() { return maxWriteCountInTime; }
    static int WriteCountInTime() { return writeCountInTime; }

    const std::string& Url() const { return url_; }
    bool Updating() const { return www_ != nullptr; }
    bool SendRequest() const { return sendRequest_; }
    const std::string& AssetBundleName() const { return bundleName_; }
    const Zemble::Hash128& Hash() const { return hash_; }
    int BytesDownloaded() const { return static_cast<int>(static_cast<uint32_t>(bytesDownloaded_)); }
    float Progress() const { return progress_; }
    int DownloadSpeed() const { return static_cast<int>(static_cast<uint32_t>(sampleSpeed_)); }
    int ContentLength() const { return 0; }
    int TryCount() const { return tryReDownlodCount_; }
    Zemble::AssetBundle* GetAssetBundle() const { return assetBundle_.get(); }
    void SetAssetBundle(Zemble::AssetBundle* bundle) { assetBundle_ = bundle; }
    const std::string& Error() const { return error_; }
    bool UpdateOnly() const { return updateOnly_; }
    void SetUpdateOnly(bool value) { updateOnly_ = value; }
    // An update-only task that has written its file (or given up) has nothing more to do.
    bool Ended() const { return !error_.empty() || (updateOnly_ && sendRequest_ && !www_); }
    void ResetSampleSpeed(float interval);

private:
    void UpdateDownload();
    void UpdateOpen();
    void SampleSpeed(uint64_t bytes);
    void FailTry(std::string message);
    void OnWritten();
    // Empty on success, else why the file could not be written.
    std::string WriteAtomically(const std::vector<uint8_t>& data);

    static inline int maxWriteCountInTime = 5;
    static inline int writeCountInTime = 0;

    std::weak_ptr<AssetBundleDownloader> downloader_;
    std::string url_;
    std::shared_ptr<Zemble::WebRequest> www_;
    bool sendRequest_ = false;
    std::string cachePath_;
    std::shared_ptr<AssetBundleCache> cache_;
    std::shared_ptr<Zemble::AssetBundleCreateRequest> request_;
    std::string bundleName_;
    Zemble::Hash128 hash_;
    uint64_t bytesDownloaded_ = 0;
    float progress_ = 0;
    uint64_t sampleSpeed_ = 0;
    float sampleTimeLeft_ = SampleSpeedInitInterval;
    float sampleAccumTime_ = 0;
    uint64_t sampleDownloadBytes_ = 0;
    int tryReDownlodCount_ = 0;
    Zemble::Ref<Zemble::AssetBundle> assetBundle_;
    std::string error_;
    bool updateOnly_ = false;
};

} // namespace Takrel
