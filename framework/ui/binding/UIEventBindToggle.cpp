/*
 * Passes the toggle's state changes on to a named event, through a listener held from OnEnable to
 * OnDisable on the widget that Awake looked up.
 */
#include "framework/ui/binding/UIEventBindToggle.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventBindToggle, ZEMBLE_FIELD(eventName))

namespace Takrel {

void UIEventBindToggle::Awake() {
    RefreshEventTable();
    widget = Zemble::Ref<Zemble::UI::Toggle>(GetComponent<Zemble::UI::Toggle>());
}

void UIEventBindToggle::OnEnable() {
    if (Zemble::UI::Toggle* target = widget.get()) target->onValueChanged.AddListener(Listener());
}

void UIEventBindToggle::OnDisable() {
    // Must build the same object and method pair that OnEnable added.
    if (Zemble::UI::Toggle* target = widget.get()) target->onValueChanged.RemoveListener(Listener());
}

} // namespace Takrel
