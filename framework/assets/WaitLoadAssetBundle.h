#pragma once
// The load object of one bundle: either on a load task (waits until the task has its bundle,
// an error, or has ended without opening) or directly on an already opened bundle (or none),
// which never waits.
#include <memory>
#include <string>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class AssetBundleLoadTask;

class WaitLoadAssetBundle : public Zemble::CustomYieldInstruction {
public:
    explicit WaitLoadAssetBundle(std::shared_ptr<AssetBundleLoadTask> task);
    explicit WaitLoadAssetBundle(Zemble::AssetBundle* bundle);

    bool keepWaiting() override;
    const std::string& Error() const;
    Zemble::AssetBundle* AssetBundle() const;
    const std::shared_ptr<AssetBundleLoadTask>& Task() const { return task_; }

private:
    std::shared_ptr<AssetBundleLoadTask> task_;
    Zemble::Ref<Zemble::AssetBundle> assetBundle_;
};

} // namespace Takrel
