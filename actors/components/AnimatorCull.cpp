/*
 * Finds the animator once, records its layer states and parameter defaults as soon as it has a
 * controller, and uses them to restart it when culling ends. Culling and unculling both go through
 * the lookup first, so a controller assigned after Awake is still recorded on a later call.
 */
#include "actors/components/AnimatorCull.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(AnimatorCull)

Zemble::Animator* AnimatorCull::TryInitAnimator() {
    if (!animatorSearched) {
        // Set even when the search finds nothing, so the hierarchy is not searched again.
        animatorSearched = true;
        animator = gameObject()->GetComponentInChildren<Zemble::Animator>(false);
        if (animator) animatorWasEnabled = animator->enabled();
    }
    Zemble::Animator* a = animator.get();
    if (a && a->runtimeAnimatorController()) {
        if (!layersRecorded_) {
            layersRecorded_ = true;
            const int count = a->layerCount();
            layerStateHashes.assign(static_cast<size_t>(count > 0 ? count : 0), 0);
            for (int layer = 0; layer < count; ++layer)
                layerStateHashes[static_cast<size_t>(layer)] = a->GetCurrentAnimatorStateInfo(layer).shortNameHash;
        }
        if (!parametersRecorded_) {
            parametersRecorded_ = true;
            parameters = a->parameters();
        }
    }
    return a;
}

void AnimatorCull::ResumeAnimatorData() {
    Zemble::Animator* a = TryInitAnimator();
    if (!a) return;
    // The recorded hashes are used only while the layer count still matches, since they are
    // indexed by layer.
    if (a->runtimeAnimatorController() && layersRecorded_ && static_cast<int>(layerStateHashes.size()) == a->layerCount()) {
        // Time 0 restarts each state from its beginning, not from where culling stopped it.
        for (size_t layer = 0; layer < layerStateHashes.size(); ++layer) a->Play(layerStateHashes[layer], static_cast<int>(layer), 0.0f);
    }
    if (!parametersRecorded_) return;
    for (const Zemble::AnimatorControllerParameter& p : parameters) {
        switch (p.type) {
        case Zemble::AnimatorControllerParameterType::Int: a->SetInteger(p.nameHash, p.defaultInt); break;
        case Zemble::AnimatorControllerParameterType::Float: a->SetFloat(p.nameHash, p.defaultFloat); break;
        case Zemble::AnimatorControllerParameterType::Bool: a->SetBool(p.nameHash, p.defaultBool); break;
        default: break;  // triggers keep their state
        }
    }
}

void AnimatorCull::SetIsCulled(bool culled) {
    TryInitAnimator();
    // A second cull would record the animator as already disabled and keep it off for good.
    if (culled && culled_) return;
    culled_ = culled;
    // States and parameters are put back before the animator is switched on again below.
    if (!culled) ResumeAnimatorData();
    Zemble::Animator* a = animator.get();
    if (!a) return;
    if (culled) {
        // Remembers the state from just before the cull, so an animator that was off for another
        // reason stays off afterwards.
        animatorWasEnabled = a->enabled();
        a->SetEnabled(false);
    } else {
        a->SetEnabled(animatorWasEnabled);
    }
}
