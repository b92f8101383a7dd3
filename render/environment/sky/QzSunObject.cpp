/*
 * Runs the same update from Awake() and on every frame: fill in a missing mesh and light, set the
 * profile's time, then place the sun for the main camera.
 */
#include "render/environment/sky/QzSunObject.h"

#include <cmath>

#include "platform/engine/render/Camera.h"
#include "render/environment/sky/QzCreateMesh.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzSunObject, ZEMBLE_FIELD(RotateYDegrees), ZEMBLE_FIELD(material),
                          ZEMBLE_FIELD(dayNightProfile), ZEMBLE_FIELD(Auto), ZEMBLE_FIELD(light),
                          ZEMBLE_FIELD(hour), ZEMBLE_FIELD(TintColor), ZEMBLE_FIELD(TintIntensity),
                          ZEMBLE_FIELD(sunOffetControl))

namespace Vesk::Rendering::Environment {

void QzSunObject::Awake() {
    // Cached before the first update, which needs it to supply the mesh.
    meshFilter_ = GetComponent<Zemble::MeshFilter>();
    UpdateSunObject();
}

void QzSunObject::Update() { UpdateSunObject(); }

void QzSunObject::UpdateSunObject() {
    // A mesh already assigned is kept.
    if (meshFilter_ && !meshFilter_->sharedMesh)
        meshFilter_->sharedMesh = QzCreateMesh::CreateSphere("Sun", 1, UVMode::Sphere);
    if (!light) light = GetComponent<Zemble::Light>();
    // No profile, no clock to tick.
    if (Auto && dayNightProfile) {
        // The pinned hour stays within one day and does not move the calendar.
        float h = std::fmod(hour, 24.0f);
        // fmod keeps the sign of its input: hour -1 becomes 23, or 82800 seconds, and 25.5 becomes
        // 1.5, or 5400 seconds. While Auto is on, this overwrites a time given through
        // SetTimeOfDay().
        if (h < 0) h += 24.0f;
        dayNightProfile->TimeOfDay = h * 60.0f * 60.0f;
        dayNightProfile->UpdateFromProfile(true, false);
    }
    // Comes after the time update, and runs with Auto off too, so the sun keeps following the
    // camera.
    if (dayNightProfile) {
        if (Zemble::Camera* camera = Zemble::Camera::main()) dayNightProfile->PlaceSunAtFarPlane(camera, sunOffetControl);
    }
}

} // namespace Vesk::Rendering::Environment
