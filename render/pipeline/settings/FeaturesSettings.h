#pragma once
// The asset layer of the feature switches: each feature name maps to its settings object,
// whose enable flag is the designer's switch.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/assets/ScriptableObject.h"
#include "render/pipeline/settings/BaseFeatureSetting.h"

namespace Vesk::Rendering::SRP {

class FeaturesSettings : public Zemble::ScriptableObject {
public:
    int32_t qualityLevel = 0;

    // Replaces an entry of the same name; the setting takes the name. Null is ignored.
    void AddFeatureSetting(const std::string& name, const std::shared_ptr<BaseFeatureSetting>& setting);
    // The registered setting's enable; an unregistered name is logged and counts as off.
    bool IsFeatureSettingEnabled(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<BaseFeatureSetting>, std::less<>>& featureSettingDic() const { return featureSettingDic_; }

    // Called every frame by the pipeline asset; the game's settings register their objects here.
    virtual void RegisterFeatureSettings() {}

private:
    std::map<std::string, std::shared_ptr<BaseFeatureSetting>, std::less<>> featureSettingDic_;
};

} // namespace Vesk::Rendering::SRP
