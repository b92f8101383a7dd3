#pragma once
// Replaces the scene's fog while enabled and puts it back when disabled.
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/RenderSettings.h"

namespace Vesk::Rendering::Environment {

class CGCameraFog : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CGCameraFog, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Color color = Zemble::Color::grey;
    Zemble::FogMode mode = Zemble::FogMode::Linear;
    float start = 0;
    float end = 300;

    Zemble::Color savedFogColor;
    Zemble::FogMode savedFogMode = Zemble::FogMode::Linear;
    float savedFogStart = 0;
    float savedFogEnd = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Vesk::Rendering::Environment
