#pragma once
// Raises its event with the new value when the slider on its object moves. It listens only while enabled.
#include <memory>
#include <string>

#include "framework/ui/binding/UIEventBind.h"
#include "platform/ui/Slider.h"

namespace Takrel {

class UIEventBindSlider : public UIEventBind {
    ZEMBLE_COMPONENT(UIEventBindSlider, UIEventBind)
public:
    const std::shared_ptr<Signal>& ValueChangedSignal() { return Resolve(valueChangedSignal, eventName); }

    std::string eventName;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnValueChanged(float value) { Raise(valueChangedSignal, eventName, value); }
    Zemble::Events::UIEvent<float>::Action Listener() {
        return Zemble::Events::UIEvent<float>::Action::FromMember(this, &UIEventBindSlider::OnValueChanged);
    }

    Zemble::Ref<Zemble::UI::Slider> widget;
    std::shared_ptr<Signal> valueChangedSignal;
};

} // namespace Takrel
