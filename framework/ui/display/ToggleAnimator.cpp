#include "framework/ui/display/ToggleAnimator.h"

#include "platform/engine/base/Debug.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::ToggleAnimator, (Zemble::ComponentOptions().Requires<Zemble::UI::Toggle>()),
                               ZEMBLE_FIELD(animator), ZEMBLE_FIELD(stateName))

namespace Takrel {

void ToggleAnimator::Awake() {
    toggle = Zemble::Ref<Zemble::UI::Toggle>(GetComponent<Zemble::UI::Toggle>());
    Zemble::Debug::Assert(static_cast<bool>(toggle), "ToggleAnimator needs a toggle.", this);
    Zemble::UI::Toggle* t = toggle.get();
    if (!t) return;
    Apply(t->isOn());
    Zemble::Ref<ToggleAnimator> self(this);
    listener_ = [self](bool isOn) {
        if (ToggleAnimator* me = self.get()) me->Apply(isOn);
    };
    t->onValueChanged.AddListener(listener_);
}

void ToggleAnimator::OnEnable() {
    if (Zemble::UI::Toggle* t = toggle.get()) Apply(t->isOn());
}

void ToggleAnimator::OnDestroy() {
    if (Zemble::UI::Toggle* t = toggle.get(); t && listener_) t->onValueChanged.RemoveListener(listener_);
}

bool ToggleAnimator::AnimatorReady() const {
    Zemble::Animator* a = animator.get();
    return a && a->isInitialized() && a->isActiveAndEnabled();
}

void ToggleAnimator::Apply(bool isOn) {
    if (AnimatorReady()) {
        animator->SetBool(stateName, isOn);
        return;
    }
    if (!isActiveAndEnabled()) return;
    if (wait_) StopCoroutine(wait_);
    wait_ = StartCoroutine(WaitAndSet());
}

Zemble::Coroutine ToggleAnimator::WaitAndSet() {
    co_yield Zemble::WaitUntil([this] { return AnimatorReady(); });
    if (Zemble::UI::Toggle* t = toggle.get()) animator->SetBool(stateName, t->isOn());
}

} // namespace Takrel
