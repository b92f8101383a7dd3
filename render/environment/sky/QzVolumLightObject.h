#pragma once
// The settings of the volumetric light (fog and blur materials, fog profile, fog colour and
// depths, quality) and the scene light manager the volumetric-light pass writes with.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "render/environment/sky/LightManager.h"
#include "render/environment/sky/QzFogProfile.h"

namespace Vesk::Rendering::Environment {

enum class VLLevel { hight = 0, middle = 1 };

class QzVolumLightObject : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzVolumLightObject, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::Material> materialFog;
    Zemble::Ref<Zemble::Material> materialBlur;
    Zemble::Ref<QzFogProfile> fogProfile;
    VLLevel vLLevel = VLLevel::middle;
    float FogDirectionalLightScatterIntensity = 2;
    Zemble::Color FogColor = Zemble::Color::white;
    float FogStartDepth = 0;
    float FogEndDepth = 0;

    LightManager lightManager;

    void UpdateShader(Zemble::Material* material) const;

protected:
    void Start() override;
};

} // namespace Vesk::Rendering::Environment
