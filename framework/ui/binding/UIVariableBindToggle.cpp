/*
 * Looks its toggle up on the first change and keeps it; with no toggle on the object, changes have
 * no effect.
 */
#include "framework/ui/binding/UIVariableBindToggle.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindToggle)

namespace Takrel {

void UIVariableBindToggle::OnValueChanged() {
    if (!widget) widget = Zemble::Ref<Zemble::UI::Toggle>(GetComponent<Zemble::UI::Toggle>());
    Zemble::UI::Toggle* target = widget.get();
    if (!target) return;
    target->SetIsOn(GetResult());
}

} // namespace Takrel
