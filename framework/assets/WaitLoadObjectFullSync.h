#pragma once
// Loads an asset synchronously in the first step that finds its bundle open; stops waiting
// after that attempt, with or without an object.
#include <string>

#include "framework/assets/WaitLoadObject.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class AssetBundleManager;

class WaitLoadObjectFullSync : public WaitLoadObject {
public:
    WaitLoadObjectFullSync(AssetBundleManager* manager, std::string bundleName, std::string assetName, std::string assetType);

    bool keepWaiting() override { return error_.empty() && !loaded_; }
    bool Update() override;
    Zemble::Object* GetObject() const override { return assetObj_.get(); }
    using WaitLoadObject::GetObject;

private:
    AssetBundleManager* manager_;
    std::string assetBundleName_;
    std::string assetName_;
    std::string assetType_;
    Zemble::Ref<Zemble::Object> assetObj_;
    bool loaded_ = false;
};

} // namespace Takrel
