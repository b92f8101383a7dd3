#include "framework/ui/display/ToggleActivator.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::ToggleActivator, (Zemble::ComponentOptions().Requires<Zemble::UI::Toggle>()),
                               ZEMBLE_FIELD(actives), ZEMBLE_FIELD(deactives), ZEMBLE_FIELD(activesOnly),
                               ZEMBLE_FIELD(deactivesOnly), ZEMBLE_FIELD(transitionMode), ZEMBLE_FIELD(transitionTime))

namespace Takrel {

void ToggleActivator::Awake() {
    toggle = Zemble::Ref<Zemble::UI::Toggle>(GetComponent<Zemble::UI::Toggle>());
    Zemble::Debug::Assert(static_cast<bool>(toggle), "ToggleActivator needs a toggle.", this);
}

void ToggleActivator::Start() {
    Zemble::UI::Toggle* t = toggle.get();
    if (!t) return;
    Apply(t->isOn());
    Zemble::Ref<ToggleActivator> self(this);
    listener_ = [self](bool isOn) {
        if (ToggleActivator* me = self.get()) me->Apply(isOn);
    };
    t->onValueChanged.AddListener(listener_);
}

void ToggleActivator::OnEnable() {
    if (Zemble::UI::Toggle* t = toggle.get()) Apply(t->isOn());
}

void ToggleActivator::OnDestroy() {
    if (Zemble::UI::Toggle* t = toggle.get(); t && listener_) t->onValueChanged.RemoveListener(listener_);
}

void ToggleActivator::Apply(bool isOn) {
    for (const auto& o : actives)
        if (o) Transition(o.get(), isOn);
    for (const auto& o : deactives)
        if (o) Transition(o.get(), !isOn);
    if (isOn) {
        for (const auto& o : activesOnly)
            if (o) Transition(o.get(), true);
    } else {
        for (const auto& o : deactivesOnly)
            if (o) Transition(o.get(), false);
    }
}

void ToggleActivator::Transition(Zemble::GameObject* object, bool show) {
    if (transitionMode == TransitionModeEnum::Fade) {
        if (auto* group = object->GetComponent<Zemble::CanvasGroup>()) {
            object->SetActive(true);
            if (object->activeInHierarchy()) {
                StartCoroutine(Fade(Zemble::Ref<Zemble::CanvasGroup>(group), show ? 1.0f : 0.0f, show));
                return;
            }
        }
    }
    object->SetActive(show);
}

Zemble::Coroutine ToggleActivator::Fade(Zemble::Ref<Zemble::CanvasGroup> group, float targetAlpha, bool finalState) {
    float remaining = transitionTime;
    float start = group ? group->alpha() : 0.0f;
    while (remaining > 0.0f) {
        co_yield nullptr;
        remaining -= Zemble::Time::deltaTime();
        float t = Zemble::Mathf::Clamp01(1.0f - remaining / transitionTime);
        if (Zemble::CanvasGroup* g = group.get()) g->SetAlpha(start + (targetAlpha - start) * t);
    }
    if (Zemble::CanvasGroup* g = group.get()) g->gameObject()->SetActive(finalState);
}

} // namespace Takrel
