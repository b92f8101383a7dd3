#pragma once
// Aims the moon light and places the moon object at the main camera's far distance, once per
// enable, on the first frame with a main camera.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Renderer.h"

namespace Vesk::Rendering::Environment {

class QzMoon : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzMoon, Zemble::ScriptBehaviour)
public:
    // Serialised.
    int MoonAngle = -10;
    Zemble::Ref<Zemble::GameObject> m_CreatedMoon;
    Zemble::Ref<Zemble::Material> m_MoonPhaseMaterial;
    Zemble::Color MoonPhaseColor = Zemble::Color::white;

    Zemble::Ref<Zemble::Light> m_MoonLight;
    Zemble::Ref<Zemble::Renderer> moonRenderer;
    Zemble::Ref<Zemble::Transform> moonTransform;
    bool isPlaced = false;

    void PlaceMoon();

protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace Vesk::Rendering::Environment
