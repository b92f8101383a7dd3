/*
 * Copies an integer variable into a dropdown's value, once on binding and again on each
 * notification.
 */
#include "framework/ui/binding/UIVariableBindDrapdown.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindDrapdown, ZEMBLE_FIELD(valueBind))

namespace Takrel {

void UIVariableBindDrapdown::Awake() {
    // Binding comes before the lookup below and may already call OnValueChanged, which is why that
    // method also looks the dropdown up.
    Initialize();
    if (!dropdown) dropdown = Zemble::Ref<Zemble::UI::Dropdown>(GetComponent<Zemble::UI::Dropdown>());
}

void UIVariableBindDrapdown::BindVariables() {
    BeginBind(valueVariable != nullptr);
    valueVariable = BindOne(valueBind, Handler(), "UIVariableBindDrapdown");
    // Shows the value the variable already has, without waiting for a change.
    if (valueVariable) OnValueChanged();
}

void UIVariableBindDrapdown::UnbindVariables() { UnbindOne(valueVariable, Handler()); }

void UIVariableBindDrapdown::OnValueChanged() {
    if (!dropdown) dropdown = Zemble::Ref<Zemble::UI::Dropdown>(GetComponent<Zemble::UI::Dropdown>());
    Zemble::UI::Dropdown* target = dropdown.get();
    if (!target || !valueVariable) return;
    target->SetValue(valueVariable->GetInteger());
}

} // namespace Takrel
