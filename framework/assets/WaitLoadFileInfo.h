#pragma once
// The load object of the file-size table: waits while the table is not loaded and its GET runs;
// then offers Error (empty on success) and the table. The outcome is settled once.
#include <memory>
#include <string>

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/web/WebRequest.h"

namespace Takrel {

class AssetBundleFileInfo;

class WaitLoadFileInfo : public Zemble::CustomYieldInstruction {
public:
    explicit WaitLoadFileInfo(std::shared_ptr<AssetBundleFileInfo> fileInfo);
    WaitLoadFileInfo(std::shared_ptr<AssetBundleFileInfo> fileInfo, std::shared_ptr<Zemble::WebRequest> request,
                     std::shared_ptr<Zemble::WebRequestAsyncOperation> async);

    bool keepWaiting() override;
    const std::string& Error() const { return error_; }
    const std::shared_ptr<AssetBundleFileInfo>& FileInfo() const { return fileInfo_; }

private:
    std::shared_ptr<AssetBundleFileInfo> fileInfo_;
    std::shared_ptr<Zemble::WebRequest> request_;
    std::shared_ptr<Zemble::WebRequestAsyncOperation> async_;
    std::string error_;
    bool settled_ = false;
};

} // namespace Takrel
