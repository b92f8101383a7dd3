/*
 * Translates the button's state events into grey levels on a UIGrayscale. Awake subscribes one
 * handler per event, OnEnable sets the starting level, and OnDestroy unsubscribes.
 */
#include "framework/ui/display/ButtonTransition.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::ButtonTransition, (Zemble::ComponentOptions().Requires<Takrel::ButtonEx>()),
                               ZEMBLE_FIELD(gryascale), ZEMBLE_FIELD(normalGray), ZEMBLE_FIELD(highlightedGray),
                               ZEMBLE_FIELD(pressedGray), ZEMBLE_FIELD(disabledGray))

namespace Takrel {

void ButtonTransition::Awake() {
    button = Zemble::Ref<ButtonEx>(GetComponent<ButtonEx>());
    ButtonEx* b = button.get();
    if (!b) return;
    Zemble::Ref<ButtonTransition> self(this);
    // Wraps a member function in a handler that does nothing once this component is gone.
    auto make = [self](void (ButtonTransition::*step)()) {
        return Zemble::Event<>::Handler([self, step] {
            if (ButtonTransition* me = self.get()) (me->*step)();
        });
    };
    normal_ = make(&ButtonTransition::ToNormal);
    highlighted_ = make(&ButtonTransition::ToHighlighted);
    pressed_ = make(&ButtonTransition::ToPressed);
    disabled_ = make(&ButtonTransition::ToDisabled);
    b->ToNormalEvent.Add(normal_);
    b->ToHighlightedEvent.Add(highlighted_);
    b->ToPressedEvent.Add(pressed_);
    b->ToDisabledEvent.Add(disabled_);
}

void ButtonTransition::OnEnable() {
    // Events report only transitions, so the level is set here from interactable alone: a button
    // that is highlighted or pressed at this moment still starts at normalGray.
    if (ButtonEx* b = button.get()) SetGray(b->interactable() ? normalGray : disabledGray);
}

void ButtonTransition::OnDestroy() {
    ButtonEx* b = button.get();
    if (!b) return;
    // Takes the stored handlers, the same ones Awake added; handlers built anew here would be
    // different objects.
    b->ToNormalEvent.Remove(normal_);
    b->ToHighlightedEvent.Remove(highlighted_);
    b->ToPressedEvent.Remove(pressed_);
    b->ToDisabledEvent.Remove(disabled_);
}

void ButtonTransition::SetGray(int level) {
    if (UIGrayscale* g = gryascale.get()) g->SetGrayScale(level);
}

} // namespace Takrel
