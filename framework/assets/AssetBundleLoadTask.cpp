/*
 * Takes a bundle from a URL, or from an open request already under way, to an opened bundle in
 * small steps, one per Update. While www_ is set Update polls the download, otherwise it polls
 * request_. A body that passes its checks is written to the cache, and OnWritten then asks the
 * cache to open it, which fills request_ for the next steps. While the downloader exists, each try
 * ends in its Complete, which frees the worker or calls StartDownload again. The write count is
 * shared by all tasks and must be reset from outside through ClearWriteCountLimit.
 */
#include "framework/assets/AssetBundleLoadTask.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>

#include "framework/assets/AssetBundleCache.h"
#include "framework/assets/AssetBundleDownloader.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/base/FileReplacement.h"

namespace fs = std::filesystem;

namespace Takrel {

AssetBundleLoadTask::AssetBundleLoadTask(bool updateOnly, std::weak_ptr<AssetBundleDownloader> downloader, std::string url,
                                         std::shared_ptr<AssetBundleCache> cache, std::string bundleName, Zemble::Hash128 hash)
    : downloader_(std::move(downloader)),
      url_(std::move(url)),
      cache_(std::move(cache)),
      bundleName_(std::move(bundleName)),
      hash_(hash),
      updateOnly_(updateOnly) {}

AssetBundleLoadTask::AssetBundleLoadTask(std::shared_ptr<AssetBundleCache> cache,
                                         std::shared_ptr<Zemble::AssetBundleCreateRequest> request, std::string bundleName,
                                         Zemble::Hash128 hash)
    : cache_(std::move(cache)), request_(std::move(request)), bundleName_(std::move(bundleName)), hash_(hash) {}

void AssetBundleLoadTask::StartDownload() {
    if (www_) return;
    // Without a valid hash the file is stored under its plain name. A refused name gives an empty
    // path, which WriteAtomically reports as an error.
    cachePath_ = hash_.isValid() ? cache_->GetCachePath(bundleName_, hash_) : cache_->GetCachePath(bundleName_);
    www_ = Zemble::WebRequest::Get(url_);
    www_->SendWebRequest();
    sendRequest_ = true;
}

bool AssetBundleLoadTask::Update() {
    if (www_) UpdateDownload();
    else UpdateOpen();
    if (!error_.empty()) return false;
    // An update-only task opens nothing, so assetBundle_ cannot signal its end; a request that was
    // sent and is gone again does. A retry is not mistaken for this, because FailTry has set www_
    // anew before it returns.
    if (updateOnly_ && sendRequest_ && !www_) return false;
    return !assetBundle_;
}

void AssetBundleLoadTask::ResetSampleSpeed(float interval) {
    sampleTimeLeft_ = interval;
    sampleAccumTime_ = 0;
    sampleDownloadBytes_ = 0;
}

void AssetBundleLoadTask::SampleSpeed(uint64_t bytes) {
    float t = Zemble::Time::unscaledDeltaTime();
    sampleTimeLeft_ -= t;
    sampleAccumTime_ += t;
    sampleDownloadBytes_ += bytes;
    if (sampleTimeLeft_ > 0) return;
    // The sum is divided by the time really passed, not by the nominal interval. With 0.5 s and
    // frames of 0.2 s the window closes on the third frame, so 600000 bytes over 0.6 s give about
    // 1000000 bytes per second.
    sampleSpeed_ = sampleAccumTime_ > 0 ? static_cast<uint64_t>(static_cast<float>(sampleDownloadBytes_) / sampleAccumTime_) : 0;
    // While nothing arrives the short interval stays in use, so the first bytes show in the speed
    // without a wait of half a second.
    ResetSampleSpeed(sampleSpeed_ != 0 ? SampleSpeedUpdateInterval : SampleSpeedInitInterval);
}

void AssetBundleLoadTask::UpdateDownload() {
    uint64_t received = www_->downloadedBytes();
    // After a retry the new request counts from the start while bytesDownloaded_ still holds the
    // old total. The unsigned difference would wrap to a huge number, so such a step counts as 0
    // bytes.
    uint64_t d = received >= bytesDownloaded_ ? received - bytesDownloaded_ : 0;
    bytesDownloaded_ = received;
    progress_ = www_->downloadProgress();
    SampleSpeed(d);

    auto result = www_->result();
    if (result == Zemble::WebRequest::Result::ConnectionError || result == Zemble::WebRequest::Result::DataProcessingError) {
        FailTry(Zemble::Format("http load error: {0} {1}", url_, www_->error()));
        return;
    }
    long code = www_->responseCode();
    if (code < 0 || code >= 400) {
        FailTry(Zemble::Format("http load error: {0} {1}", url_, std::to_string(code)));
        return;
    }
    if (!www_->isDone()) return;

    auto downloader = downloader_.lock();
    // Complete takes the task off the working list and so drops a reference to it; self keeps the
    // object alive until this method returns.
    auto self = shared_from_this();
    // www_ is kept here, so the next Update arrives at this point again with the finished body and
    // nothing is fetched twice. With a limit of 5, the sixth write waits until the count is
    // cleared.
    if (writeCountInTime >= maxWriteCountInTime) {
        if (downloader) downloader->Complete(self, false);
        return;
    }
    static const std::vector<uint8_t> kNoData;
    const std::vector<uint8_t>& data = www_->downloadHandler() ? www_->downloadHandler()->data() : kNoData;
    // A body that is not the bundle the manifest names (cut short, altered, stale) is thrown
    // away before it can reach the cache.
    if (hash_.isValid() && Zemble::Hash128::Compute(std::span<const uint8_t>(data)) != hash_) {
        FailTry(Zemble::Format("http load error: {0} the content does not match the hash {1}", url_, hash_.ToString()));
        return;
    }
    // Counted before the write, so a failed write uses up one of the allowed writes as well.
    ++writeCountInTime;
    std::string writeError = WriteAtomically(data);
    if (!writeError.empty()) {
        FailTry(writeError);
        return;
    }
    // data refers to a buffer inside the request, so the request may go only after the write. The
    // empty www_ then sends the next Update to UpdateOpen.
    www_.reset();
    OnWritten();
    if (downloader) downloader->Complete(self, false);
}

std::string AssetBundleLoadTask::WriteAtomically(const std::vector<uint8_t>& data) {
    if (cachePath_.empty()) return "The bundle name " + bundleName_ + " is not a path inside the cache folder.";
    fs::path target(cachePath_);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return "Can not create folder " + target.parent_path().string() + ": " + ec.message();
    // A torn write leaves only the temporary file behind, which no lookup takes for a bundle.
    try {
        Zemble::FileReplacement::WriteWhole(cachePath_, data, ".download");
    } catch (const Zemble::IOException& e) {
        return "Can not write file " + cachePath_ + ": it " + e.what();
    }
    return {};
}

void AssetBundleLoadTask::FailTry(std::string message) {
    // This must come before the restart: StartDownload returns at once while www_ is set, and the
    // retry would send nothing.
    www_.reset();
    ++tryReDownlodCount_;
    auto downloader = downloader_.lock();
    auto self = shared_from_this();
    // Failures 1 to 6 start another try. The seventh ends the task with its own message; the
    // earlier ones are dropped.
    if (tryReDownlodCount_ <= maxReDownlodCount) {
        if (downloader) downloader->Complete(self, true);
        else StartDownload();
        return;
    }
    error_ = std::move(message);
    if (downloader) downloader->Complete(self, false);
}

void AssetBundleLoadTask::OnWritten() {
    if (updateOnly_) return;
    // Passing false keeps the hash binding, so no other version of the bundle opens in place of
    // the one just written.
    request_ = hash_.isValid() ? cache_->LoadFromCache(bundleName_, hash_, false) : cache_->LoadFromCache(bundleName_);
    if (!request_) {
        error_ = hash_.isValid() ? Zemble::Format("The asset at: {0} with hash {1} is not in the cache.", url_, hash_.ToString())
                                 : Zemble::Format("The asset at: {0} is not in the cache.", url_);
    }
}

void AssetBundleLoadTask::UpdateOpen() {
    if (!request_ || !request_->isDone()) return;
    auto request = std::move(request_);
    if (Zemble::AssetBundle* bundle = request->assetBundle()) {
        assetBundle_ = bundle;
        return;
    }
    if (hash_.isValid()) {
        // Removing the file keeps later lookups from finding the same unreadable copy again.
        cache_->DeleteCache(bundleName_, hash_);
        error_ = Zemble::Format("The asset at: {0} with hash {1} in cache is not an asset bundle.", bundleName_, hash_.ToString());
    } else {
        cache_->DeleteCache(bundleName_);
        error_ = Zemble::Format("The asset at: {0} in cache is not an asset bundle.", bundleName_);
    }
}

} // namespace Takrel
