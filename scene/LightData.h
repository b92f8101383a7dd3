#pragma once
// One lighting preset of a scene: the engine's global ambient, reflection and fog settings and
// the preset's own group of light objects.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/RenderSettings.h"

namespace Zemble {
class Texture;
}

struct LightData {
    Zemble::AmbientMode ambientMode = Zemble::AmbientMode::Skybox;
    float ambientIntensity = 1.0f;
    Zemble::Color ambientLight;
    Zemble::Color ambientSkyColor;
    Zemble::Color ambientEquatorColor;
    Zemble::Color ambientGroundColor;
    Zemble::Ref<Zemble::Texture> customReflection;
    bool fog = false;
    Zemble::Ref<Zemble::GameObject> lightGroup;

    // Sets the global settings from the record, then shows the light group.
    void Apply() const;
    // Hides the light group; the global settings stay.
    void Hide() const;
};
