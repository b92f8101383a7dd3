#pragma once
// Shows a Float variable on the slider of its object: an initialised value at once, a changed
// value gliding toward its target at tweenSpeed units per second. The one-way modes only move
// the bar one way and wrap around at its end.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/binding/UIVariableBind.h"
#include "platform/ui/Slider.h"

namespace Takrel {

class UIVariableBindSlider : public UIVariableBind {
    ZEMBLE_COMPONENT(UIVariableBindSlider, UIVariableBind)
public:
    enum class TweenType : std::int32_t { IncreaseOnly = 0, DecreaseOnly = 1, DoubleWay = 2 };

    float TweenSpeed() const { return tweenSpeed; }
    // Neither starts nor stops a glide by itself.
    void SetTweenSpeed(float value) { tweenSpeed = value; }

    void BindVariables() override;
    void UnbindVariables() override;

    std::string valueBind;
    float tweenSpeed = 0.0f;
    TweenType tweenType = TweenType::IncreaseOnly;
    std::shared_ptr<UIVariable> valueVariable;
    float targetValue = 0.0f;
    bool playingTween = false;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnValueInitialized();
    void OnValueChanged();
    void DoubleWayStep(Zemble::UI::Slider* slider, float current, float step);
    Zemble::UI::Slider* SliderWidget();
    UIVariable::Channel::Handler InitHandler() {
        return UIVariable::Channel::Handler::FromMember(this, &UIVariableBindSlider::OnValueInitialized);
    }
    UIVariable::Channel::Handler ChangeHandler() {
        return UIVariable::Channel::Handler::FromMember(this, &UIVariableBindSlider::OnValueChanged);
    }

    Zemble::Ref<Zemble::UI::Slider> slider;
};

} // namespace Takrel
