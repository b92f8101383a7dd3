#pragma once
// Raises its events with the current text when the input field on its object changes and when
// editing ends. It listens only while enabled.
#include <memory>
#include <string>

#include "framework/ui/binding/UIEventBind.h"
#include "platform/ui/InputField.h"

namespace Takrel {

class UIEventBindInputField : public UIEventBind {
    ZEMBLE_COMPONENT(UIEventBindInputField, UIEventBind)
public:
    const std::shared_ptr<Signal>& ValueChangedSignal() { return Resolve(valueChangedSignal, valueChangedEventName); }
    const std::shared_ptr<Signal>& EndEditSignal() { return Resolve(endEditSignal, endEditEventName); }

    std::string valueChangedEventName;
    std::string endEditEventName;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Action = Zemble::Events::UIEvent<std::string>::Action;
    void OnValueChanged(std::string text) { Raise(valueChangedSignal, valueChangedEventName, std::move(text)); }
    void OnEndEdit(std::string text) { Raise(endEditSignal, endEditEventName, std::move(text)); }

    Zemble::Ref<Zemble::UI::InputField> widget;
    std::shared_ptr<Signal> valueChangedSignal;
    std::shared_ptr<Signal> endEditSignal;
};

} // namespace Takrel
