/*
 * Turns a pointer release into the event named by eventName.
 */
#include "framework/ui/binding/UIEventBindPressUp.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventBindPressUp, ZEMBLE_FIELD(eventName))

namespace Takrel {

void UIEventBindPressUp::Awake() {
    RefreshEventTable();
    selectable = Zemble::Ref<Zemble::UI::Selectable>(GetComponent<Zemble::UI::Selectable>());
}

void UIEventBindPressUp::OnPointerUp(Zemble::EventSystems::PointerEventData&) {
    // Interactability is tested at release time, so a control disabled during the press suppresses
    // the event.
    if (Zemble::UI::Selectable* control = selectable.get(); control && !control->IsInteractable()) return;
    Raise(clickSignal, eventName);
}

} // namespace Takrel
