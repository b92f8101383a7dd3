#include "framework/ui/binding/UIEventBindInputFieldKey.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/input/Input.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventBindInputFieldKey, ZEMBLE_FIELD(keyEvents))

namespace Takrel {

void UIEventBindInputFieldKey::Awake() {
    RefreshEventTable();
    inputField = Zemble::Ref<Zemble::UI::InputField>(GetComponent<Zemble::UI::InputField>());
    RefreshBind();
}

void UIEventBindInputFieldKey::RefreshBind() {
    for (FocusKeyEvent& key : keyEvents) {
        key.signal = FindEvent(key.eventName);
        if (!key.signal) Zemble::Debug::LogWarning("Can not find event: " + key.eventName, this);
    }
}

void UIEventBindInputFieldKey::Update() {
    Zemble::UI::InputField* field = inputField.get();
    if (!field || !field->isFocused()) return;
    static const SignalArgs none;
    for (const FocusKeyEvent& key : keyEvents)
        if (key.signal && Zemble::Input::GetKeyUp(key.keyCode)) key.signal->Invoke(none);
}

} // namespace Takrel
