/*
 * Holds the scene's light probes and looks up light maps by index, with bounds checked.
 */
#include "platform/engine/render/LightmapSettings.h"

#include "platform/engine/render/LightProbes.h"

namespace Zemble {
namespace {
Ref<LightProbes>& Probes() {
    static Ref<LightProbes> probes;
    return probes;
}
} // namespace

LightProbes* LightmapSettings::lightProbes() { return Probes().get(); }
void LightmapSettings::SetLightProbes(LightProbes* probes) { Probes() = probes; }

Texture2D* LightmapSettings::ColorAt(int lightmapIndex) {
    if (lightmapIndex < 0 || static_cast<size_t>(lightmapIndex) >= lightmaps_.size()) return nullptr;
    return lightmaps_[static_cast<size_t>(lightmapIndex)].lightmapColor.get();
}

void LightmapSettings::Reset() {
    // Going through SetLightmaps raises the change count, so holders of a copy notice the reset;
    // the count itself is never set back.
    SetLightmaps({});
    lightmapsMode = LightmapsMode::NonDirectional;
    Probes() = nullptr;
}

} // namespace Zemble
