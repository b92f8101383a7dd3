/*
 * Passes the dropdown's value changes on to a named event, through a listener held from OnEnable
 * to OnDisable on the widget that Awake looked up.
 */
#include "framework/ui/binding/UIEventBindDropdown.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventBindDropdown, ZEMBLE_FIELD(valueChangedEventName))

namespace Takrel {

void UIEventBindDropdown::Awake() {
    RefreshEventTable();
    widget = Zemble::Ref<Zemble::UI::Dropdown>(GetComponent<Zemble::UI::Dropdown>());
}

void UIEventBindDropdown::OnEnable() {
    if (Zemble::UI::Dropdown* target = widget.get()) target->onValueChanged.AddListener(Listener());
}

void UIEventBindDropdown::OnDisable() {
    // Listener() builds the action from the same object and method as in OnEnable.
    if (Zemble::UI::Dropdown* target = widget.get()) target->onValueChanged.RemoveListener(Listener());
}

} // namespace Takrel
