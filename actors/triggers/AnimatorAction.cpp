/*
 * Sends a named event to the dispatcher component on the animator's own object, and builds such
 * events from JSON.
 */
#include "actors/triggers/AnimatorAction.h"

#include "actors/AnimatorEventDispatcher.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"

namespace Takrel {

void AnimatorAction::TriggerAction(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info) const {
    if (!animator || !animator->gameObject()) return;
    // Looked up on each call, so a dispatcher added or removed between two events is noticed.
    if (auto* dispatcher = animator->gameObject()->GetComponent<AnimatorEventDispatcher>())
        dispatcher->DispatchEvent(eventName, eventParam, info);
}

AnimatorAction AnimatorAction::FromJson(const nlohmann::json& fields) {
    AnimatorAction action;
    // The default covers a missing key only; a value of another type throws.
    action.eventName = fields.value("eventName", std::string());
    action.eventParam = fields.value("eventParam", std::string());
    return action;
}

} // namespace Takrel
