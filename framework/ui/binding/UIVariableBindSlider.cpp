/*
 * Makes a slider follow one variable, either at once or as a glide spread over frames. An
 * initialised value goes straight to the bar, while a change stores targetValue and, with a
 * positive tweenSpeed during play, sets playingTween. Update then carries the bar toward
 * targetValue frame by frame, in the direction that tweenType allows.
 */
#include "framework/ui/binding/UIVariableBindSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindSlider, ZEMBLE_FIELD(valueBind), ZEMBLE_FIELD(tweenSpeed), ZEMBLE_FIELD(tweenType))

namespace Takrel {

void UIVariableBindSlider::Awake() {
    Initialize();
    SliderWidget();
}

Zemble::UI::Slider* UIVariableBindSlider::SliderWidget() {
    if (!slider) slider = Zemble::Ref<Zemble::UI::Slider>(GetComponent<Zemble::UI::Slider>());
    return slider.get();
}

void UIVariableBindSlider::BindVariables() {
    BeginBind(valueVariable != nullptr);
    if (valueBind.empty()) return;
    valueVariable = FindVariable(valueBind);
    if (!valueVariable) {
        WarnMissing("UIVariableBindSlider", valueBind);
        return;
    }
    valueVariable->OnValueInitialized.Add(InitHandler());
    valueVariable->OnValueChanged.Add(ChangeHandler());
    // Shows the value the variable holds now, without waiting for its next event.
    OnValueInitialized();
}

void UIVariableBindSlider::UnbindVariables() {
    if (!valueVariable) return;
    valueVariable->OnValueInitialized.Remove(InitHandler());
    valueVariable->OnValueChanged.Remove(ChangeHandler());
    valueVariable = nullptr;
}

void UIVariableBindSlider::OnValueInitialized() {
    Zemble::UI::Slider* target = SliderWidget();
    if (!target || !valueVariable) return;
    targetValue = valueVariable->GetFloat();
    target->SetValue(targetValue);
    playingTween = false;
}

void UIVariableBindSlider::OnValueChanged() {
    Zemble::UI::Slider* target = SliderWidget();
    if (!target || !valueVariable) return;
    const float v = valueVariable->GetFloat();
    // Within the bar's range: a target the bar can never reach would glide (or wrap) for ever.
    targetValue = std::isnan(v) ? target->minValue() : std::clamp(v, target->minValue(), std::max(target->minValue(), target->maxValue()));
    if (tweenSpeed > 0.0f && Zemble::Application::isPlaying()) {
        playingTween = true;
        return;
    }
    target->SetValue(v);
    playingTween = false;
}

void UIVariableBindSlider::DoubleWayStep(Zemble::UI::Slider* target, float current, float step) {
    // A step larger than the remaining gap lands on the target instead of overshooting: at 0.9
    // with target 1 and step 0.25, the bar is set to 1 and the glide ends.
    if (step > std::fabs(targetValue - current)) {
        target->SetValue(targetValue);
        playingTween = false;
        return;
    }
    target->SetValue(targetValue - current > 0.0f ? current + step : current - step);
}

void UIVariableBindSlider::Update() {
    // A speed of zero or below only pauses a glide: playingTween stays set, so a later positive
    // speed resumes it.
    if (!playingTween || !(tweenSpeed > 0.0f)) return;
    Zemble::UI::Slider* target = SliderWidget();
    if (!target) return;
    const float current = target->value();
    if (Zemble::Mathf::Approximately(current, targetValue)) return;
    const float step = tweenSpeed * Zemble::Time::deltaTime();
    switch (tweenType) {
    case TweenType::DoubleWay: DoubleWayStep(target, current, step); break;
    case TweenType::IncreaseOnly:
        if (targetValue > current) {
            DoubleWayStep(target, current, step);
        } else {
            // The target lies behind, so the bar runs on to its end and restarts at the other.
            // With range 0 to 1, current 0.8, target 0.3 and step 0.25, 1.05 passes the maximum
            // and the bar goes to 0; the next frames give 0.25 and then 0.3.
            float v = current + step;
            if (v >= target->maxValue()) v = target->minValue();
            target->SetValue(v);
        }
        break;
    case TweenType::DecreaseOnly:
        if (targetValue < current) {
            DoubleWayStep(target, current, step);
        } else {
            float v = current - step;
            if (v <= target->minValue()) v = target->maxValue();
            target->SetValue(v);
        }
        break;
    }
}

} // namespace Takrel
