/*
 * Turns a click on the object into the event named by eventName.
 */
#include "framework/ui/binding/UIEventBindClick.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventBindClick, ZEMBLE_FIELD(eventName))

namespace Takrel {

void UIEventBindClick::Awake() {
    RefreshEventTable();
    selectable = Zemble::Ref<Zemble::UI::Selectable>(GetComponent<Zemble::UI::Selectable>());
}

void UIEventBindClick::OnPointerClick(Zemble::EventSystems::PointerEventData&) {
    // Only a control that exists can veto the click; with no Selectable the event is raised.
    if (Zemble::UI::Selectable* control = selectable.get(); control && !control->IsInteractable()) return;
    Raise(clickSignal, eventName);
}

} // namespace Takrel
