#pragma once
// Swaps one renderer's material for a night material while it is night, and puts the day
// material back when disabled.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Renderer.h"
#include "render/environment/daynight/SimpleDayNightManager.h"

namespace Vesk::Rendering::SimpleDayNight {

class SimpleDayNightMaterial : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SimpleDayNightMaterial, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Material> nightMaterial;  // serialised

    void ApplyMaterial();
    void OnActiveChanged(bool) { ApplyMaterial(); }
    void OnDayNightChanged(bool) { ApplyMaterial(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Zemble::Ref<Zemble::Renderer> renderer_;
    Zemble::Ref<Zemble::Material> dayMaterial_;
    DayNightStateHandler activeHandler_, dayNightHandler_;
};

} // namespace Vesk::Rendering::SimpleDayNight
