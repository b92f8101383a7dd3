/*
 * Carries an animator's parameter values and current layer states across a disable and enable.
 * OnDisable records them in two lists, and OnEnable writes them back and empties both. With
 * nothing recorded, as on a first enable, OnEnable changes nothing.
 */
#include "actors/triggers/PreserveAnimatorOnDisable.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::PreserveAnimatorOnDisable)

namespace Takrel {

using Zemble::AnimatorControllerParameterType;

void PreserveAnimatorOnDisable::Awake() { animator_ = gameObject()->GetComponent<Zemble::Animator>(); }

// Looked up again, so an animator added after Awake is still found.
void PreserveAnimatorOnDisable::Start() { animator_ = gameObject()->GetComponent<Zemble::Animator>(); }

void PreserveAnimatorOnDisable::OnDisable() {
    Zemble::Animator* animator = animator_.get();
    if (!animator || !animator->runtimeAnimatorController()) return;
    for (const auto& p : animator->parameters()) {
        AnimParam param{p.type, p.nameHash, std::monostate{}};
        switch (p.type) {
            case AnimatorControllerParameterType::Float: param.Data = animator->GetFloat(p.nameHash); break;
            case AnimatorControllerParameterType::Bool: param.Data = animator->GetBool(p.nameHash); break;
            case AnimatorControllerParameterType::Int: param.Data = animator->GetInteger(p.nameHash); break;
            // Triggers end up here: Data stays monostate, which no branch in OnEnable matches, so
            // they are not restored.
            default: break;
        }
        parameters_.push_back(param);
    }
    // The position in the list serves as the layer number. Only the state's hash is kept, not how
    // far it had played.
    for (int layer = 0; layer < animator->layerCount(); ++layer)
        layerState_.push_back(animator->GetCurrentAnimatorStateInfo(layer).shortNameHash);
}

void PreserveAnimatorOnDisable::OnEnable() {
    Zemble::Animator* animator = animator_.get();
    if (animator) {
        for (const AnimParam& p : parameters_) {
            if (const float* f = std::get_if<float>(&p.Data)) animator->SetFloat(p.NameHash, *f);
            else if (const bool* b = std::get_if<bool>(&p.Data)) animator->SetBool(p.NameHash, *b);
            else if (const int* i = std::get_if<int>(&p.Data)) animator->SetInteger(p.NameHash, *i);
        }
        for (size_t layer = 0; layer < layerState_.size(); ++layer)
            animator->Play(layerState_[layer], static_cast<int>(layer));
    }
    // Emptied even when the animator is gone, because OnDisable appends. With two layers,
    // leftovers would push the next snapshot to indices 2 and 3, which OnEnable would take as
    // layer numbers.
    parameters_.clear();
    layerState_.clear();
}

} // namespace Takrel
