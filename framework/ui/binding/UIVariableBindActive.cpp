/*
 * Switches an object on or off by the combined result, or runs a coroutine that moves a canvas
 * group's alpha first. Fade mode without a canvas group falls back to the instant switch.
 */
#include "framework/ui/binding/UIVariableBindActive.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindActive, ZEMBLE_FIELD(transitionMode), ZEMBLE_FIELD(transitionTime))

namespace Takrel {

void UIVariableBindActive::OnValueChanged() {
    const bool result = GetResult();
    if (transitionMode == TransitionModeEnum::Fade) {
        if (!canvasGroup) canvasGroup = Zemble::Ref<Zemble::CanvasGroup>(GetComponent<Zemble::CanvasGroup>());
        if (Zemble::CanvasGroup* group = canvasGroup.get()) {
            // Switched on before the check, so the answer depends on the parents alone and a
            // hidden object can be seen fading in.
            gameObject()->SetActive(true);
            if (gameObject()->activeInHierarchy()) {
                TransiteFade(group, result ? 1.0f : 0.0f, result);
            } else {
                gameObject()->SetActive(result); // a parent is hidden: nothing to watch fading
            }
            return;
        }
    }
    gameObject()->SetActive(result);
}

void UIVariableBindActive::TransiteFade(Zemble::CanvasGroup* group, float alpha, bool active) {
    // Two running fades would both write the alpha, and the older one could end by applying an
    // outdated active state.
    if (fade.isRunning()) StopCoroutine(fade);
    fade = StartCoroutine(FadeRoutine(Zemble::Ref<Zemble::CanvasGroup>(group), alpha, active));
}

Zemble::Coroutine UIVariableBindActive::FadeRoutine(Zemble::Ref<Zemble::CanvasGroup> group, float alpha, bool active) {
    float remaining = transitionTime;
    const float start = group ? group->alpha() : 0.0f;
    while (remaining > 0.0f) {
        co_yield nullptr;
        Zemble::CanvasGroup* g = group.get();
        if (!g) co_return;
        remaining -= Zemble::Time::deltaTime();
        const float duration = transitionTime;
        // With transitionTime 0.1 and 0.075 remaining, t is 0.25, so a fade from 0 to 1 stands at
        // 0.25. The clamp stops a long last frame from overshooting.
        const float t = duration > 0.0f ? Zemble::Mathf::Clamp01(1.0f - remaining / duration) : 1.0f;
        g->SetAlpha(start + (alpha - start) * t);
    }
    if (Zemble::CanvasGroup* g = group.get()) g->gameObject()->SetActive(active);
}

} // namespace Takrel
