#pragma once
// The load object of a bundle update (download and write without opening): finished at once
// when the version is already present or with an error; otherwise waits while its task has not
// sent its request or the request still runs.
#include <memory>
#include <string>

#include "platform/engine/core/Coroutine.h"

namespace Takrel {

class AssetBundleLoadTask;

class WaitUpdateAssetBundle : public Zemble::CustomYieldInstruction {
public:
    WaitUpdateAssetBundle() = default;
    explicit WaitUpdateAssetBundle(std::shared_ptr<AssetBundleLoadTask> task) : task_(std::move(task)) {}
    explicit WaitUpdateAssetBundle(std::string error) : error_(std::move(error)) {}

    bool keepWaiting() override;
    const std::string& Error() const;
    float Progress() const;
    int DownloadSpeed() const;
    int BytesDownloaded() const;
    int ContentLength() const;
    const std::shared_ptr<AssetBundleLoadTask>& Task() const { return task_; }

private:
    std::shared_ptr<AssetBundleLoadTask> task_;
    std::string error_;
};

} // namespace Takrel
