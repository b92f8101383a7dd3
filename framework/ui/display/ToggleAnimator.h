#pragma once
// ToggleAnimator: mirrors the toggle on its object into a boolean animator parameter, waiting
// for the animator to be ready when it is not yet.
#include <string>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/Toggle.h"

namespace Takrel {

class ToggleAnimator : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ToggleAnimator, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Animator> animator;
    std::string stateName;

    void Apply(bool isOn);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool AnimatorReady() const;
    Zemble::Coroutine WaitAndSet();

    Zemble::Ref<Zemble::UI::Toggle> toggle;
    Zemble::UI::Toggle::ToggleEvent::Action listener_;
    Zemble::CoroutineHandle wait_;
};

} // namespace Takrel
