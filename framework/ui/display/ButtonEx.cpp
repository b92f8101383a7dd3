/*
 * Runs the stock button transition and then raises the event for the new state, so listeners act
 * after the base class has applied its own visuals, for instant transitions as well.
 */
#include "framework/ui/display/ButtonEx.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ButtonEx)

namespace Takrel {

void ButtonEx::DoStateTransition(SelectionState state, bool instant) {
    Zemble::UI::Button::DoStateTransition(state, instant);
    switch (state) {
    case SelectionState::Normal: ToNormalEvent.Invoke(); break;
    case SelectionState::Highlighted: ToHighlightedEvent.Invoke(); break;
    case SelectionState::Pressed: ToPressedEvent.Invoke(); break;
    case SelectionState::Disabled: ToDisabledEvent.Invoke(); break;
    case SelectionState::Selected: break;
    }
}

} // namespace Takrel
