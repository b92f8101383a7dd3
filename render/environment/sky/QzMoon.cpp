/*
 * Waits for a main camera, then aims the light and positions the moon a single time. Enabling the
 * component clears the flag, so a later change of the angle, the colour or the camera's far plane
 * shows only after a new enable or a direct call to PlaceMoon().
 */
#include "render/environment/sky/QzMoon.h"

#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/engine/render/Camera.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzMoon, ZEMBLE_FIELD(MoonAngle), ZEMBLE_FIELD(m_CreatedMoon),
                          ZEMBLE_FIELD(m_MoonPhaseMaterial), ZEMBLE_FIELD(MoonPhaseColor))

namespace Vesk::Rendering::Environment {

void QzMoon::OnEnable() { isPlaced = false; }

void QzMoon::Update() {
    // The flag is set only after a camera was found, so a camera that appears late is still picked
    // up.
    if (isPlaced || !Zemble::Camera::main()) return;
    PlaceMoon();
    isPlaced = true;
}

void QzMoon::PlaceMoon() {
    // Missing parts are skipped: a scene without a moon light or moon object still places the rest.
    m_MoonLight = GetComponent<Zemble::Light>();
    if (m_MoonLight) m_MoonLight->transform()->SetLocalEulerAngles(Zemble::Vector3(-180, float(MoonAngle), 0));
    moonRenderer = m_CreatedMoon ? m_CreatedMoon->GetComponent<Zemble::Renderer>() : nullptr;
    moonTransform = moonRenderer ? moonRenderer->transform() : nullptr;
    if (m_MoonPhaseMaterial) m_MoonPhaseMaterial->SetColor("_MoonColor", MoonPhaseColor);
    Zemble::Camera* camera = Zemble::Camera::main();
    if (!camera || !moonTransform) return;
    // A far plane of 1000 puts the moon at local z 1000, turned 90 degrees about x. From 2000
    // upwards it goes to local z -2000 and keeps its rotation.
    const float far = camera->farClipPlane;
    if (far < 2000) {
        Zemble::Debug::LogFormat("far {0}", far);
        moonTransform->SetLocalPosition(Zemble::Vector3(0, 0, far));
        moonTransform->SetLocalEulerAngles(Zemble::Vector3(90, 0, 0));
    } else {
        moonTransform->SetLocalPosition(Zemble::Vector3(0, 0, -2000));
    }
}

} // namespace Vesk::Rendering::Environment
