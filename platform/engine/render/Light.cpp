/*
 * Registers lights with their serialized fields, computes the colour that shaders get, and keeps
 * the list of live lights. The enable, disable and destroy hooks maintain that list, which culling
 * reads through liveLights.
 */
#include "platform/engine/render/Light.h"

#include <algorithm>

#include "platform/engine/render/GraphicsSettings.h"

namespace Zemble {
template <>
struct FieldCodec<LightBakingOutput> {
    // The enums are written as their numbers, so renumbering an enumerator would change what saved
    // data means.
    static nlohmann::json Write(const LightBakingOutput& v, const SerializeContext&) {
        return {{"isBaked", v.isBaked}, {"lightmapBakeType", v.lightmapBakeType}, {"mixedLightingMode", v.mixedLightingMode}};
    }
    static void Read(const nlohmann::json& json, LightBakingOutput& v, const SerializeContext&) {
        // A missing key gets the same default as the struct's own initializer.
        v.isBaked = json.value("isBaked", false);
        v.lightmapBakeType = json.value("lightmapBakeType", LightmapBakeType::Realtime);
        v.mixedLightingMode = json.value("mixedLightingMode", MixedLightingMode::IndirectOnly);
    }
    static void Copy(const LightBakingOutput& from, LightBakingOutput& to, const CloneContext&) { to = from; }
};
} // namespace Zemble

ZEMBLE_REGISTER_COMPONENT(Zemble::Light, ZEMBLE_FIELD(type), ZEMBLE_FIELD(color), ZEMBLE_FIELD(intensity), ZEMBLE_FIELD(range),
                          ZEMBLE_FIELD(spotAngle), ZEMBLE_FIELD(shadows), ZEMBLE_FIELD(shadowStrength), ZEMBLE_FIELD(shadowNearPlane),
                          ZEMBLE_FIELD(renderingLayerMask), ZEMBLE_FIELD(cullingMask), ZEMBLE_FIELD(bakingOutput))

namespace Zemble {

Color Light::finalColor() const {
    Color c = GraphicsSettings::lightsUseLinearIntensity() ? color.linear() : color;
    float i = GraphicsSettings::lightsUseLinearIntensity() ? Mathf::GammaToLinearSpace(intensity) : intensity;
    // Alpha is left unscaled: with linear intensity off, red 0.5 at intensity 2 gives 1.0 while
    // alpha stays as set.
    return Color(c.r * i, c.g * i, c.b * i, c.a);
}

} // namespace Zemble

namespace Zemble {

void Light::EngineEnabled() {
    // The search keeps a light from being listed twice if it is enabled again.
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}
void Light::EngineDisabled(bool) { std::erase(live_, this); }
// The list holds raw pointers, so a destroyed light must leave it; erasing one already removed
// does nothing.
void Light::EngineDestroyed() { std::erase(live_, this); }

} // namespace Zemble
