#pragma once
// The asynchronous operations of asset bundles: opening a bundle and loading its assets.
// Both complete at the start of a later frame, so a routine that yields on them resumes then.
#include <functional>
#include <vector>

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Object.h"

namespace Zemble {

class AssetBundle;

class AssetBundleCreateRequest : public AsyncOperation {
public:
    // Null until done, and when the data was not a bundle.
    AssetBundle* assetBundle() const;

private:
    friend class AssetBundle;
    void Finish(AssetBundle* bundle);
    Ref<Object> bundle_;
};

class AssetBundleRequest : public AsyncOperation {
public:
    // The first asset loaded (null when there was none), and every asset of a load-all.
    // Asking a sub-asset load that has not finished yet finishes it at once.
    Object* asset() const;
    std::vector<Object*> allAssets() const;

private:
    friend class AssetBundle;
    void Finish(std::vector<Object*> assets);
    void FinishNow() const;
    std::vector<Ref<Object>> assets_;
    // The load itself, while a request that can be finished early still waits.
    std::function<std::vector<Object*>()> pending_;
};

} // namespace Zemble
