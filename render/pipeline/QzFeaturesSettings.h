#pragma once
// The game's feature settings: sixteen settings objects registered under the sixteen feature
// names, once per enable of the asset. The features put their own settings classes in the
// slots; a new asset holds plain ones.
#include <array>
#include <memory>

#include "render/pipeline/FeaturesSettings.h"

namespace Vesk::Rendering::SRP {

class QzFeaturesSettings : public FeaturesSettings {
public:
    QzFeaturesSettings();

    bool enabled = false;
    std::shared_ptr<BaseFeatureSetting> hightFog, sceneShadowProjector, lensFare, waterReflection, volumeLight, depthMap,
        outline, projector, reflection, underWater, grab, planarShadow, toonMask, roleOcclusion, volumeCloud, snapshot;

    // The asset's enable and disable.
    void OnEnable() { RegisterFeatureSettings(); }
    void OnDisable() { enabled = false; }
    // Once until the next disable.
    void RegisterFeatureSettings() override;

    // The sixteen slots in the order of their names.
    std::array<std::shared_ptr<BaseFeatureSetting>*, 16> Slots();
};

} // namespace Vesk::Rendering::SRP
