/*
 * Passes the state of the toggle on the same object on to two lists of selectables, one following
 * it and one opposing it. Awake applies the current state and subscribes, OnEnable applies it
 * again, and OnDestroy removes the same stored listener.
 */
#include "framework/ui/display/ToggleInteractable.h"

#include "platform/engine/base/Debug.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::ToggleInteractable, (Zemble::ComponentOptions().Requires<Zemble::UI::Toggle>()),
                               ZEMBLE_FIELD(actives), ZEMBLE_FIELD(deactives))

namespace Takrel {

void ToggleInteractable::Awake() {
    toggle = Zemble::Ref<Zemble::UI::Toggle>(GetComponent<Zemble::UI::Toggle>());
    Zemble::Debug::Assert(static_cast<bool>(toggle), "ToggleInteractable needs a toggle.", this);
    Zemble::UI::Toggle* t = toggle.get();
    if (!t) return;
    Apply(t->isOn());
    Zemble::Ref<ToggleInteractable> self(this);
    listener_ = [self](bool isOn) {
        // The listener reaches the component through a Ref and does nothing when that yields null.
        if (ToggleInteractable* me = self.get()) me->Apply(isOn);
    };
    t->onValueChanged.AddListener(listener_);
}

void ToggleInteractable::OnEnable() {
    if (Zemble::UI::Toggle* t = toggle.get()) Apply(t->isOn());
}

void ToggleInteractable::OnDestroy() {
    if (Zemble::UI::Toggle* t = toggle.get(); t && listener_) t->onValueChanged.RemoveListener(listener_);
}

void ToggleInteractable::Apply(bool isOn) {
    for (const auto& s : actives)
        if (s) s->SetInteractable(isOn);
    // This list runs second, so a selectable placed in both lists ends up with the inverted state.
    // Empty entries are skipped.
    for (const auto& s : deactives)
        if (s) s->SetInteractable(!isOn);
}

} // namespace Takrel
