#pragma once
// Raises its event with the new index when the dropdown on its object changes. It listens only while enabled.
#include <memory>
#include <string>

#include "framework/ui/binding/UIEventBind.h"
#include "platform/ui/Dropdown.h"

namespace Takrel {

class UIEventBindDropdown : public UIEventBind {
    ZEMBLE_COMPONENT(UIEventBindDropdown, UIEventBind)
public:
    const std::shared_ptr<Signal>& ValueChangedSignal() { return Resolve(valueChangedSignal, valueChangedEventName); }

    std::string valueChangedEventName;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnValueChanged(int value) { Raise(valueChangedSignal, valueChangedEventName, value); }
    Zemble::Events::UIEvent<int>::Action Listener() {
        return Zemble::Events::UIEvent<int>::Action::FromMember(this, &UIEventBindDropdown::OnValueChanged);
    }

    Zemble::Ref<Zemble::UI::Dropdown> widget;
    std::shared_ptr<Signal> valueChangedSignal;
};

} // namespace Takrel
