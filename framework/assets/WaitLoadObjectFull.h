#pragma once
// Loads an asset asynchronously once its bundle (and the bundle's dependencies) are open. The
// failed form carries its error from the start and never waits.
#include <memory>
#include <string>

#include "framework/assets/WaitLoadObject.h"
#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/engine/base/Format.h"

namespace Takrel {

class AssetBundleManager;

class WaitLoadObjectFull : public WaitLoadObject {
public:
    WaitLoadObjectFull(AssetBundleManager* manager, std::string bundleName, std::string assetName, std::string assetType);
    // The failed form.
    template <class... A>
    static std::shared_ptr<WaitLoadObjectFull> Failed(std::string_view format, const A&... args) {
        auto wait = std::make_shared<WaitLoadObjectFull>(nullptr, std::string(), std::string(), std::string());
        wait->error_ = Zemble::Format(format, args...);
        return wait;
    }

    bool keepWaiting() override;
    bool Update() override;
    Zemble::Object* GetObject() const override;
    using WaitLoadObject::GetObject;

    const std::string& AssetBundleName() const { return assetBundleName_; }
    const std::string& AssetName() const { return assetName_; }
    const std::shared_ptr<Zemble::AssetBundleRequest>& Request() const { return request_; }

protected:
    AssetBundleManager* manager_;
    std::string assetBundleName_;
    std::string assetName_;
    std::string assetType_;
    std::shared_ptr<Zemble::AssetBundleRequest> request_;
};

} // namespace Takrel
