/*
 * Fires lists of named events on state entry and exit. ReadFields builds both lists from JSON, and
 * the two callbacks walk them in array order, handing each action the animator and state info.
 */
#include "actors/triggers/AnimatorStateBehaviour.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/AliveCheck.h"

namespace Takrel {

bool AnimatorStateBehaviour::registered = Zemble::StateMachineBehaviour::Register<AnimatorStateBehaviour>(kTypeName);

namespace {
std::vector<AnimatorAction> Actions(const nlohmann::json& fields, const char* key) {
    std::vector<AnimatorAction> out;
    // A missing or non-array field leaves the list empty, so its callback fires nothing.
    if (auto it = fields.find(key); it != fields.end() && it->is_array())
        for (const auto& entry : *it) out.push_back(AnimatorAction::FromJson(entry));
    return out;
}
} // namespace

void AnimatorStateBehaviour::ReadFields(const nlohmann::json& fields) {
    enterActions = Actions(fields, "enterActions");
    exitActions = Actions(fields, "exitActions");
}

void AnimatorStateBehaviour::OnStateEnter(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info, int) {
    // An action reaches the scripts, which may destroy the animator and this behaviour with it.
    const Zemble::AliveCheck alive(animator);
    for (const auto& action : enterActions) {
        action.TriggerAction(animator, info);
        // Tested before the loop touches the list again, because the list belongs to this
        // behaviour. If the second of three actions destroys the animator, the third is not fired.
        if (!alive) return;
    }
}

void AnimatorStateBehaviour::OnStateExit(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info, int) {
    const Zemble::AliveCheck alive(animator);
    for (const auto& action : exitActions) {
        action.TriggerAction(animator, info);
        if (!alive) return;
    }
}

} // namespace Takrel
