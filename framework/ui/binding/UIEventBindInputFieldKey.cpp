/*
 * Polls the listed keys each frame while the input field has focus and invokes the signal that
 * RefreshBind stored for each released key.
 */
#include "framework/ui/binding/UIEventBindInputFieldKey.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/AliveCheck.h"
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
        // The signal is kept in the entry, so a later change to eventName or keyEvents needs
        // another RefreshBind.
        key.signal = FindEvent(key.eventName);
        if (!key.signal) Zemble::Debug::LogWarning("Can not find event: " + key.eventName, this);
    }
}

void UIEventBindInputFieldKey::Update() {
    Zemble::UI::InputField* field = inputField.get();
    if (!field || !field->isFocused()) return;
    static const SignalArgs none;
    // A key's listeners are the scripts': they may destroy this binder (and its list).
    Zemble::AliveCheck alive(this);
    // Index and size are read afresh each pass because a listener may change keyEvents.
    for (std::size_t i = 0; i < keyEvents.size(); ++i) {
        // This copy keeps the signal alive during Invoke even if its entry goes away.
        const std::shared_ptr<Signal> signal = keyEvents[i].signal;
        if (!signal || !Zemble::Input::GetKeyUp(keyEvents[i].keyCode)) continue;
        signal->Invoke(none);
        if (!alive) return;
    }
}

} // namespace Takrel
