#pragma once
// The scene's sun: ticks its day-night profile, owns the disc mesh the sun feature draws, and
// stays just inside the main camera's far plane along the direction of the sun.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "render/environment/sky/QzCelestialObject.h"
#include "render/environment/sky/QzDayNightCycleProfile.h"

namespace Vesk::Rendering::Environment {

class QzSunObject : public QzCelestialObject {
    ZEMBLE_COMPONENT(QzSunObject, QzCelestialObject)
public:
    // Serialised.
    float RotateYDegrees = 0;
    Zemble::Ref<Zemble::Material> material;
    Zemble::Ref<QzDayNightCycleProfile> dayNightProfile;
    bool Auto = true;
    float hour = 12.0f;
    Zemble::Ref<Zemble::Light> light;
    Zemble::Color TintColor = Zemble::Color::white;
    float TintIntensity = 1.0f;
    Zemble::Vector3 sunOffetControl;

    Zemble::MeshFilter* meshFilter() const { return meshFilter_.get(); }
    float TimeOfDay() const { return dayNightProfile ? dayNightProfile->TimeOfDay : 0.0f; }
    void SetTimeOfDay(float seconds) {
        if (dayNightProfile) dayNightProfile->TimeOfDay = seconds;
    }

    void UpdateSunObject();

protected:
    void Awake() override;
    void Update() override;

private:
    Zemble::Ref<Zemble::MeshFilter> meshFilter_;
};

} // namespace Vesk::Rendering::Environment
