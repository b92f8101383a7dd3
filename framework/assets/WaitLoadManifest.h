#pragma once
// Loads the manifest asset from the manifest bundle, installs it in the bundle manager and
// closes the manifest bundle (the manifest object stays usable).
#include "framework/assets/WaitLoadObjectFull.h"

namespace Takrel {

class WaitLoadManifest : public WaitLoadObjectFull {
public:
    WaitLoadManifest(AssetBundleManager* manager, std::string bundleName, std::string assetName, std::string assetType);
    bool Update() override;

private:
    bool started_ = false;
};

} // namespace Takrel
