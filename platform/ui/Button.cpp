/*
 * Turns a left click or a submit into onClick, with submit also showing the pressed look for one
 * fade.
 */
#include "platform/ui/Button.h"

#include "platform/engine/core/AliveCheck.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(Button)

Coroutine Button::FinishSubmit(Ref<Button> button, float fade) {
    // Waits in real time, so the look also ends while game time is paused.
    co_yield WaitForSecondsRealtime(fade);
    // The state is read after the wait, so a selection change in between shows correctly.
    if (Button* b = button.get()) b->DoStateTransition(b->currentSelectionState(), false);
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(EventSystems::PointerEventData& eventData) {
    if (eventData.button != EventSystems::PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(EventSystems::BaseEventData&) {
    AliveCheck alive(this);
    Press();
    // The click's scripts may have closed the button's panel.
    if (!alive || !IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(FinishSubmit(this, colors_.fadeDuration));
}

} // namespace Zemble::UI
