/*
 * Puts the static lighting environment back to the values its fields start the program with. Those
 * defaults are written twice, in the header's initialisers and here, so a change to one has to be
 * made to the other as well.
 */
#include "platform/engine/render/RenderSettings.h"

namespace Zemble {

void RenderSettings::Reset() {
    sun = nullptr;
    ambientMode = AmbientMode::Skybox;
    ambientIntensity = 1.0f;
    ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
    ambientSkyColor = Color(0.212f, 0.227f, 0.259f, 1.0f);
    ambientEquatorColor = Color(0.114f, 0.125f, 0.133f, 1.0f);
    ambientGroundColor = Color(0.047f, 0.043f, 0.035f, 1.0f);
    ambientProbe = SphericalHarmonicsL2{};
    defaultReflectionMode = DefaultReflectionMode::Skybox;
    customReflection = nullptr;
    reflectionIntensity = 1.0f;
    subtractiveShadowColor = Color(0.42f, 0.478f, 0.627f, 1.0f);
    fog = false;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    skybox = {};
}

} // namespace Zemble
