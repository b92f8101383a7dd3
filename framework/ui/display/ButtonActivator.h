#pragma once
// ButtonActivator: flips the objects' own active flags on each click of the button on its
// object, or, without a button, each time its toggle turns on.
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace Takrel {

class ButtonActivator : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ButtonActivator, Zemble::ScriptBehaviour)
public:
    std::vector<Zemble::Ref<Zemble::GameObject>> objects;

    void Flip();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Zemble::Ref<Zemble::UI::Button> button;
    Zemble::Ref<Zemble::UI::Toggle> toggle;
    Zemble::UI::Button::ButtonClickedEvent::Action click_;
    Zemble::UI::Toggle::ToggleEvent::Action turned_;
};

} // namespace Takrel
