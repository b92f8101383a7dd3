#pragma once
// Shows or hides its own object by the result, at once or by fading a canvas group on it.
#include <cstdint>

#include "framework/ui/binding/UIVariableBindBool.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/ui/CanvasGroup.h"

namespace Takrel {

class UIVariableBindActive : public UIVariableBindBool {
    ZEMBLE_COMPONENT(UIVariableBindActive, UIVariableBindBool)
public:
    enum class TransitionModeEnum : std::int32_t { Instant = 0, Fade = 1 };

    // Fades the group's alpha to `alpha` over transitionTime, then sets its object's active
    // state to `active`.
    void TransiteFade(Zemble::CanvasGroup* group, float alpha, bool active);

    TransitionModeEnum transitionMode = TransitionModeEnum::Instant;
    float transitionTime = 0.1f;

protected:
    void OnValueChanged() override;

private:
    Zemble::Coroutine FadeRoutine(Zemble::Ref<Zemble::CanvasGroup> group, float alpha, bool active);

    Zemble::Ref<Zemble::CanvasGroup> canvasGroup;
    Zemble::CoroutineHandle fade;
};

} // namespace Takrel
