/*
 * Collects the scene's directional lights and packs them into parallel arrays for a material.
 * RefreshLights builds the list; ApplyLightsToMaterial then drops dead entries, fills one slot per
 * enabled light and uploads the arrays, followed by a global time vector. One slot index ties
 * together a light's position, colour, viewport position, power and extra values.
 */
#include "render/environment/sky/LightManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "render/environment/sky/QzCelestialObject.h"
#include "render/environment/sky/QzSunObject.h"
#include "render/environment/sky/VolumLightSys.h"

namespace Vesk::Rendering::Environment {

using Zemble::Vector3;
using Zemble::Vector4;

std::unique_ptr<LightManager::LightState> LightManager::CreateLightState(Zemble::Light* light) {
    return std::make_unique<LightState>(light);
}

void LightManager::RefreshLights() {
    // The list is a snapshot: a light enabled or created later is not considered until the next
    // refresh.
    lightStates.clear();
    for (Zemble::Light* light : Zemble::Object::FindObjectsOfType<Zemble::Light>())
        if (light->type == Zemble::LightType::Directional && light->enabled()) lightStates.push_back(CreateLightState(light));
}

void LightManager::ApplyLightsToMaterial(const Zemble::Camera* camera, Zemble::Material* material) {
    InitializeMaterial(material);
    UpdateLights(camera, material);
    UpdateTime();
}

void LightManager::InitializeMaterial(Zemble::Material* material) {
    // A null material leaves the flag clear, so the values go to the first real material that
    // arrives.
    if (materialInitialized || !material) return;
    material->SetFloat("_WeatherMakerCloudGlobalShadow", 1);
    material->SetFloat("_WeatherMakerCloudGlobalShadow2", 1);
    materialInitialized = true;
}

void LightManager::UpdateLights(const Zemble::Camera* camera, Zemble::Material* material) {
    // If no light takes slot 0, it is uploaded with a zero colour instead of the one from an
    // earlier call.
    lightColors[0] = Vector4::zero;
    lightVars[0] = Vector4::zero;
    if (Zemble::Application::isPlaying() && lightStates.empty()) Zemble::Debug::Log("没有灯光，请检查");
    int slot = 0;
    for (std::size_t i = 0; i < lightStates.size();) {
        const LightState* state = lightStates[i].get();
        if (!state || !state->Light()) {
            // Erasing moves the next entry to index i, so the loop continues without advancing; an
            // increment here would skip that entry.
            lightStates.erase(lightStates.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (state->Light()->type == Zemble::LightType::Directional) {
            if (slot >= kMaxLights) {
                if (!warnedFull_)
                    Zemble::Debug::LogWarning("[LightManager] more than 16 directional lights; the rest get no slot");
                warnedFull_ = true;
            } else if (FillLight(state, camera, slot)) {
                ++slot;
            }
        }
        ++i;
    }
    // Without a material the arrays are still filled, but nothing is uploaded.
    if (!material) return;
    material->SetVectorArray("_WeatherMakerDirLightPosition", {lightPositions.begin(), lightPositions.end()});
    material->SetVectorArray("_WeatherMakerDirLightColor", {lightColors.begin(), lightColors.end()});
    material->SetVectorArray("_WeatherMakerDirLightViewportPosition",
                             {lightViewportPositions.begin(), lightViewportPositions.end()});
    material->SetVectorArray("_WeatherMakerDirLightPower", {lightPowers.begin(), lightPowers.end()});
    material->SetVectorArray("_WeatherMakerDirLightVar1", {lightVars.begin(), lightVars.end()});
}

bool LightManager::FillLight(const LightState* state, const Zemble::Camera* camera, int slot) {
    if (!state || !state->Light() || !state->Light()->enabled()) return false;
    Zemble::Light* light = state->Light();
    const float intensity = light->intensity;
    lightVars[slot].x = 0;
    if (camera) {
        const Vector3 vp = camera->WorldToViewportPoint(light->transform()->position());
        const Zemble::Rect& r = camera->rect;
        const float cx = (r.xMin() + r.xMax()) * 0.5f, cy = (r.yMin() + r.yMax()) * 0.5f;
        const float d = std::sqrt((vp.x - cx) * (vp.x - cx) + (vp.y - cy) * (vp.y - cy));
        const float u = std::clamp(0.5f * d, 0.0f, 1.0f);
        // The w is the intensity faded by a smoothstep of the distance from the middle of the
        // camera's rect. At distance 0 it is the full intensity, at 1 u is 0.5 and half remains,
        // and from 2 on it is 0.
        lightViewportPositions[slot] = Vector4(vp.x, vp.y, vp.z, intensity * (1 - (3 * u * u - 2 * u * u * u)));
        QzSunObject* sun = VolumLightSys::Instance().sunObject.get();
        // Only the light that belongs to the registered sun object passes its viewport position on
        // to it.
        if (sun && sun->Light() == light) {
            sun->SetViewportPosition(vp);
            lightVars[slot].y = 0;
        }
    }
    lightColors[slot] = Vector4(light->color.r, light->color.g, light->color.b, intensity);
    const Vector3 f = light->transform()->forward();
    // The stored vector points back towards the light, against its forward direction.
    lightPositions[slot] = Vector4(-f.x, -f.y, -f.z, -1);
    auto* celestial = light->GetComponent<QzCelestialObject>();
    if (celestial) {
        lightVars[slot].z = celestial->ShaftMultiplier;
        const Vector3 h = celestial->HorizonMultiplier;
        // The base is 1 for a level light and 0 for one pointing straight up or down, so with a
        // positive h.z the boost grows towards the horizon.
        const float p = std::pow(1 - std::fabs(f.y), h.z);
        // A negative largest addition would put the clamp's bounds the wrong way round: no boost.
        float addition = h.y;
        if (addition < 0.0f) {
            if (!warnedHorizon_) {
                warnedHorizon_ = true;
                Zemble::Debug::LogWarning("[LightManager] a negative HorizonMultiplier.y on \"" + light->gameObject()->name() +
                                          "\"; the light gets no horizon boost");
            }
            addition = 0.0f;
        }
        // The result never falls below the intensity nor rises more than the addition above it.
        // With h = (3, 0.5, 2) and intensity 1, a level light gives 3, held to 1.5; at f.y = -0.5,
        // p is 0.25 and 0.75 is raised to 1.
        lightVars[slot].w = std::clamp(h.x * intensity * p, intensity, intensity + addition);
    }
    // A light without a QzCelestialObject uses a neutral power and multiplier of 1.
    lightPowers[slot] = Vector4(celestial ? celestial->LightPower : 1.0f, celestial ? celestial->LightMultiplier : 1.0f,
                                light->shadowStrength, 1);
    return true;
}

void LightManager::UpdateTime() {
    const float t = Zemble::Time::timeSinceLevelLoad();
    // The vector holds scaled and plain seconds, then the whole part of each: at t = 50 it is
    // (2.5, 50, 2, 50).
    Zemble::Shader::SetGlobalVector("_WeatherMakerTime", Vector4(0.05f * t, t, std::trunc(0.05f * t), std::trunc(t)));
}

} // namespace Vesk::Rendering::Environment
