/*
 * Forwards an input field's text changes and end of editing to two named events. Awake finds the
 * field, OnEnable adds both listeners and OnDisable removes them.
 */
#include "framework/ui/binding/UIEventBindInputField.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventBindInputField, ZEMBLE_FIELD(valueChangedEventName), ZEMBLE_FIELD(endEditEventName))

namespace Takrel {

void UIEventBindInputField::Awake() {
    RefreshEventTable();
    widget = Zemble::Ref<Zemble::UI::InputField>(GetComponent<Zemble::UI::InputField>());
}

void UIEventBindInputField::OnEnable() {
    Zemble::UI::InputField* target = widget.get();
    // With no input field on the object the binder stays idle.
    if (!target) return;
    target->onValueChanged.AddListener(Action::FromMember(this, &UIEventBindInputField::OnValueChanged));
    target->onEndEdit.AddListener(Action::FromMember(this, &UIEventBindInputField::OnEndEdit));
}

void UIEventBindInputField::OnDisable() {
    Zemble::UI::InputField* target = widget.get();
    if (!target) return;
    // Each removal names the same object and method as its AddListener call, so the two lists must
    // stay in step.
    target->onValueChanged.RemoveListener(Action::FromMember(this, &UIEventBindInputField::OnValueChanged));
    target->onEndEdit.RemoveListener(Action::FromMember(this, &UIEventBindInputField::OnEndEdit));
}

} // namespace Takrel
