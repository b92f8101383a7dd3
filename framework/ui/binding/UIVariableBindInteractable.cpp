/*
 * Makes a selectable widget respond to input or not by the combined result, and does nothing when
 * the object has none.
 */
#include "framework/ui/binding/UIVariableBindInteractable.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindInteractable)

namespace Takrel {

void UIVariableBindInteractable::OnValueChanged() {
    if (!widget) widget = Zemble::Ref<Zemble::UI::Selectable>(GetComponent<Zemble::UI::Selectable>());
    Zemble::UI::Selectable* target = widget.get();
    if (!target) return;
    target->SetInteractable(GetResult());
}

} // namespace Takrel
