#pragma once
// Raises its event with the new state when the toggle on its object switches. It listens only while enabled.
#include <memory>
#include <string>

#include "framework/ui/binding/UIEventBind.h"
#include "platform/ui/Toggle.h"

namespace Takrel {

class UIEventBindToggle : public UIEventBind {
    ZEMBLE_COMPONENT(UIEventBindToggle, UIEventBind)
public:
    const std::shared_ptr<Signal>& ValueChangedSignal() { return Resolve(valueChangedSignal, eventName); }

    std::string eventName;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnValueChanged(bool value) { Raise(valueChangedSignal, eventName, value); }
    Zemble::Events::UIEvent<bool>::Action Listener() {
        return Zemble::Events::UIEvent<bool>::Action::FromMember(this, &UIEventBindToggle::OnValueChanged);
    }

    Zemble::Ref<Zemble::UI::Toggle> widget;
    std::shared_ptr<Signal> valueChangedSignal;
};

} // namespace Takrel
