/*
 * Keeps the name-to-settings map and answers whether a feature's switch is on.
 */
#include "render/pipeline/settings/FeaturesSettings.h"

#include "platform/engine/base/Debug.h"

namespace Vesk::Rendering::SRP {

void FeaturesSettings::AddFeatureSetting(const std::string& name, const std::shared_ptr<BaseFeatureSetting>& setting) {
    if (!setting) return;
    // emplace leaves an existing key untouched, so the old entry has to go first for the new
    // setting to take its place.
    featureSettingDic_.erase(name);
    setting->featureName = name;
    featureSettingDic_.emplace(name, setting);
}

bool FeaturesSettings::IsFeatureSettingEnabled(const std::string& name) const {
    auto it = featureSettingDic_.find(name);
    if (it == featureSettingDic_.end()) {
        Zemble::Debug::LogErrorFormat("[FeaturesSettings] 没有注册 {0}!", name);
        return false;
    }
    return it->second->enable;
}

} // namespace Vesk::Rendering::SRP
