#pragma once
// Switches the toggle on its object by the result; the toggle raises its own change event when its state changes.
#include "framework/ui/binding/UIVariableBindBool.h"
#include "platform/ui/Toggle.h"

namespace Takrel {

class UIVariableBindToggle : public UIVariableBindBool {
    ZEMBLE_COMPONENT(UIVariableBindToggle, UIVariableBindBool)
public:

protected:
    void OnValueChanged() override;

private:
    Zemble::Ref<Zemble::UI::Toggle> widget;
};

} // namespace Takrel
