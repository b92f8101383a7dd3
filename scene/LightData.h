#pragma once
// One lighting preset of a scene: the engine's global ambient, reflection and fog settings and
// the preset's own group of light objects.
#include "platform/engine/core/ComponentRegistry.h"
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
ZEMBLE_RECORD(LightData, ZEMBLE_MEMBER(ambientMode), ZEMBLE_MEMBER(ambientIntensity), ZEMBLE_MEMBER(ambientLight),
              ZEMBLE_MEMBER(ambientSkyColor), ZEMBLE_MEMBER(ambientEquatorColor), ZEMBLE_MEMBER(ambientGroundColor),
              ZEMBLE_MEMBER(customReflection), ZEMBLE_MEMBER(fog), ZEMBLE_MEMBER(lightGroup))
