/*
 * Flips the enabled flag and lets SyncLive turn a change into OnEnable or OnDisable; setting the
 * same value again does nothing.
 */
#include "platform/engine/core/Behaviour.h"

#include "platform/engine/core/GameObject.h"

namespace Zemble {

ZEMBLE_REGISTER_COMPONENT(Behaviour, ::Zemble::MakeAccessorField<Self, bool>("enabled", &Self::enabled, &Self::SetEnabled))

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SyncLive(false);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && live(); }

} // namespace Zemble
