#pragma once
// Makes the control on its object interactable by the result.
#include "framework/ui/binding/UIVariableBindBool.h"
#include "platform/ui/Selectable.h"

namespace Takrel {

class UIVariableBindInteractable : public UIVariableBindBool {
    ZEMBLE_COMPONENT(UIVariableBindInteractable, UIVariableBindBool)
public:

protected:
    void OnValueChanged() override;

private:
    Zemble::Ref<Zemble::UI::Selectable> widget;
};

} // namespace Takrel
