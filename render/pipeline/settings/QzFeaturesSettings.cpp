/*
 * Pairs the game's settings objects with their feature names and registers them once per enable.
 */
#include "render/pipeline/settings/QzFeaturesSettings.h"

#include "render/pipeline/settings/FeaturesName.h"

namespace Vesk::Rendering::SRP {

std::array<std::shared_ptr<BaseFeatureSetting>, 16> QzFeaturesSettings::Slots() const {
    // Same order as FeaturesName::All, since registration matches the two by index.
    return {hightFog, sceneShadowProjector, lensFare, waterReflection, volumeLight, depthMap, outline, projector,
            reflection, underWater, grab, planarShadow, toonMask, roleOcclusion, volumeCloud, snapshot};
}

void QzFeaturesSettings::RegisterFeatureSettings() {
    // The pipeline asset calls this every frame, so repeats must end here.
    if (enabled) return;
    enabled = true;
    auto slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) AddFeatureSetting(FeaturesName::All[i], slots[i]);
}

} // namespace Vesk::Rendering::SRP
