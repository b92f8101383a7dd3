#pragma once
// Hands its profile the sun light, the cloud, sky-box and star materials and the moon each frame.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Light.h"
#include "render/environment/sky/QzDayNightTimeExProfile.h"

namespace Vesk::Rendering::Environment {

class QzDayAndNightTimeEx : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzDayAndNightTimeEx, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::Light> sunLight;
    Zemble::Ref<Zemble::Material> atmoSphericSkyBoxMat;
    Zemble::Ref<Zemble::Material> cloudMaterial;
    Zemble::Ref<Zemble::Material> starsMaterial;
    Zemble::Ref<Zemble::GameObject> moonObj;
    Zemble::Ref<QzDayNightTimeExProfile> qzDayNightTimeExProfile;

protected:
    void Update() override;
};

} // namespace Vesk::Rendering::Environment
