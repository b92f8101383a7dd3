#pragma once
// Hour-driven values of a night sky: the turn of the sun light and the moon, and the cloud,
// sky-box and star materials' intensities and colours. A shared asset: every driver that uses
// it writes the same values.
#include <optional>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Light.h"

namespace Vesk::Rendering::Environment {

class QzDayNightTimeExProfile : public Zemble::ScriptableObject {
public:
    using Curve = Zemble::AnimationCurve;
    // Serialised.
    Zemble::Vector3 lightDegree;
    Zemble::Vector3 moonDegree;
    float initialHour = 6;
    float moonInitialHour = 18;
    float hours = 0;
    float m_TimeFloat = 0;
    float degreesPerHour = 30;
    Curve skyBackCurve = Curve::Linear(0, 0, 24, 1);
    float skyBackMultipler = 1;
    Curve atmoSphericCurve = Curve::Linear(0, 0, 24, 1);
    float atmoSphericMultipler = 1;
    Curve sunAttenuationCurve = Curve::Linear(0, 0, 24, 1);
    float SunAttenuationMultipler = 1;
    Curve lightningCurve = Curve::Linear(0, 0, 24, 1);
    float LightningLightIntensity = 1;
    // None until assigned; a missing gradient leaves its colour unwritten.
    std::optional<Zemble::Gradient> CloudBaseColor, CloudLightColor, SunColor, SkyColor, StarLightColor;

    void RotateSunLight(Zemble::Light* light);
    void UpdateCloudMaterial(Zemble::Material* material, Zemble::Light* light, Zemble::Transform* moon);
    void UpdateSkyMaterial(Zemble::Material* material);
    void UpdateStarsMaterial(Zemble::Material* material);
    void RotateMoon(Zemble::GameObject* moon);
};

} // namespace Vesk::Rendering::Environment
