/*
 * Mirrors chosen bool, integer and float parameters from a source animator onto the one beside it.
 * Awake finds the receiving animator and hashes the names; Update then copies by key.
 */
#include "actors/triggers/AnimatorSynchronizer.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::AnimatorSynchronizer, ZEMBLE_FIELD_NAMED("source", source_), ZEMBLE_FIELD(booleanParams), ZEMBLE_FIELD(integerParams),
                          ZEMBLE_FIELD(floatParams))

namespace Takrel {

namespace {
std::vector<int> Hashes(std::vector<std::string>& names) {
    std::vector<int> keys;
    keys.reserve(names.size());
    for (const auto& name : names) keys.push_back(Zemble::Animator::StringToHash(name));
    // The public name lists end up empty, so names added after Awake are not picked up. Clearing
    // alone would keep the capacity.
    names.clear();
    names.shrink_to_fit();
    return keys;
}
} // namespace

void AnimatorSynchronizer::Awake() {
    animator_ = gameObject()->GetComponent<Zemble::Animator>();
    booleanParamKeys_ = Hashes(booleanParams);
    integerParamKeys_ = Hashes(integerParams);
    floatParamKeys_ = Hashes(floatParams);
}

void AnimatorSynchronizer::Update() {
    Zemble::Animator* from = source_.get();
    Zemble::Animator* to = animator_.get();
    if (!from || !to) return;
    // One key addresses both animators, so the parameter needs the same name and type in each.
    for (int key : booleanParamKeys_) to->SetBool(key, from->GetBool(key));
    for (int key : integerParamKeys_) to->SetInteger(key, from->GetInteger(key));
    for (int key : floatParamKeys_) to->SetFloat(key, from->GetFloat(key));
}

} // namespace Takrel
