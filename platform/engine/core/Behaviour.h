#pragma once
// Behaviour: a component that can be switched on and off.
#include "platform/engine/core/ComponentRegistry.h"

namespace Zemble {

class Behaviour : public Component {
    ZEMBLE_COMPONENT(Behaviour, Component)
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its game object active in the hierarchy of a loaded scene.
    bool isActiveAndEnabled() const;

protected:
    bool EnabledSelf() const override { return enabled_; }

private:
    bool enabled_ = true;
};

} // namespace Zemble
