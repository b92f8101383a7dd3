#pragma once
// ToggleActivator: shows and hides objects with the toggle on its object, at once or by fading
// their canvas groups. `activesOnly` objects are only ever shown, `deactivesOnly` only hidden.
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

namespace Takrel {

enum class TransitionModeEnum { Instant = 0, Fade = 1 };

class ToggleActivator : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ToggleActivator, Zemble::ScriptBehaviour)
public:
    std::vector<Zemble::Ref<Zemble::GameObject>> actives;
    std::vector<Zemble::Ref<Zemble::GameObject>> deactives;
    std::vector<Zemble::Ref<Zemble::GameObject>> activesOnly;
    std::vector<Zemble::Ref<Zemble::GameObject>> deactivesOnly;
    TransitionModeEnum transitionMode = TransitionModeEnum::Instant;
    float transitionTime = 0.1f;

    void Apply(bool isOn);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Transition(Zemble::GameObject* object, bool show);
    Zemble::Coroutine Fade(Zemble::Ref<Zemble::CanvasGroup> group, float targetAlpha, bool finalState);

    Zemble::Ref<Zemble::UI::Toggle> toggle;
    Zemble::UI::Toggle::ToggleEvent::Action listener_;
};

} // namespace Takrel
