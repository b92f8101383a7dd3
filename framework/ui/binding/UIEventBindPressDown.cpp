/*
 * Turns a pointer press on the object into the event named by eventName, without waiting for the
 * release.
 */
#include "framework/ui/binding/UIEventBindPressDown.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventBindPressDown, ZEMBLE_FIELD(eventName))

namespace Takrel {

void UIEventBindPressDown::Awake() {
    RefreshEventTable();
    selectable = Zemble::Ref<Zemble::UI::Selectable>(GetComponent<Zemble::UI::Selectable>());
}

void UIEventBindPressDown::OnPointerDown(Zemble::EventSystems::PointerEventData&) {
    // A missing Selectable does not block the press; only a non-interactable one does.
    if (Zemble::UI::Selectable* control = selectable.get(); control && !control->IsInteractable()) return;
    Raise(clickSignal, eventName);
}

} // namespace Takrel
