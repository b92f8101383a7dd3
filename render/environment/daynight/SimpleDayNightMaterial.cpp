/*
 * Shows a night or a day material on one renderer, chosen from the manager's flags. OnEnable
 * remembers the shared material it finds as the day one, and each Active or DayNight event runs
 * ApplyMaterial again. OnDisable puts the day material back and unsubscribes.
 */
#include "render/environment/daynight/SimpleDayNightMaterial.h"

#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::SimpleDayNight::SimpleDayNightMaterial, ZEMBLE_FIELD(nightMaterial))

namespace Vesk::Rendering::SimpleDayNight {

void SimpleDayNightMaterial::ApplyMaterial() {
    const auto& manager = SimpleDayNightManager::Instance();
    // Without a running cycle or a night material the renderer is left as it is.
    if (!manager.IsActive() || !nightMaterial) return;
    if (Zemble::Renderer* renderer = renderer_.get())
        renderer->SetSharedMaterial(manager.IsNight() ? nightMaterial.get() : dayMaterial_.get());
}

void SimpleDayNightMaterial::OnEnable() {
    renderer_ = GetComponent<Zemble::Renderer>();
    // Must be read before ApplyMaterial below, which at night would already have replaced it with
    // the night material.
    dayMaterial_ = renderer_ ? renderer_->sharedMaterial() : nullptr;
    auto& manager = SimpleDayNightManager::Instance();
    activeHandler_ = MakeDayNightStateHandler([this](bool v) { OnActiveChanged(v); });
    dayNightHandler_ = MakeDayNightStateHandler([this](bool v) { OnDayNightChanged(v); });
    manager.AddHandler(DayNightStateHandlerType::Active, activeHandler_);
    manager.AddHandler(DayNightStateHandlerType::DayNight, dayNightHandler_);
    ApplyMaterial();
}

void SimpleDayNightMaterial::OnDisable() {
    if (dayMaterial_ && renderer_) renderer_->SetSharedMaterial(dayMaterial_.get());
    auto& manager = SimpleDayNightManager::Instance();
    if (activeHandler_) manager.RemoveHandler(DayNightStateHandlerType::Active, activeHandler_);
    if (dayNightHandler_) manager.RemoveHandler(DayNightStateHandlerType::DayNight, dayNightHandler_);
    activeHandler_.reset();
    dayNightHandler_.reset();
}

} // namespace Vesk::Rendering::SimpleDayNight
