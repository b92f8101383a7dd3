#include "actors/triggers/AnimatorTimelineBehaviour.h"

#include <cmath>
#include <limits>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/AliveCheck.h"

namespace Takrel {

bool AnimatorTimelineBehaviour::registered =
    Zemble::StateMachineBehaviour::Register<AnimatorTimelineBehaviour>(kTypeName);

void AnimatorTimelineBehaviour::ReadFields(const nlohmann::json& fields) {
    timelineEvents.clear();
    auto it = fields.find("timelineEvents");
    if (it == fields.end() || !it->is_array()) return;
    for (const auto& entry : *it) {
        TimelineEvent event;
        event.normalizedTime = entry.value("normalizedTime", 0.0f);
        if (auto action = entry.find("action"); action != entry.end() && action->is_object())
            event.action = AnimatorAction::FromJson(*action);
        timelineEvents.push_back(std::move(event));
    }
}

void AnimatorTimelineBehaviour::OnStateEnter(Zemble::Animator*, const Zemble::AnimatorStateInfo&, int) {
    for (auto& event : timelineEvents) {
        event.hasTriggered = false;
        event.loopCount = 0;
    }
}

void AnimatorTimelineBehaviour::OnStateUpdate(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info, int) {
    const float t = info.normalizedTime;
    if (!std::isfinite(t)) return;
    const double whole = std::floor(static_cast<double>(t));
    // Loop numbers beyond 32 bits cannot occur in play; clamp rather than overflow.
    const int32_t loop = static_cast<int32_t>(
        std::fmax(std::fmin(whole, std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::min()));
    // An event reaches the scripts, which may destroy the animator and this behaviour with it:
    // each event's state is settled before its call, and the walk stops after one that did.
    const Zemble::AliveCheck alive(animator);
    for (auto& event : timelineEvents) {
        if (event.loopCount < loop) {
            const bool fire = !event.hasTriggered && event.normalizedTime >= 0.0f && event.normalizedTime <= 1.0f;
            event.hasTriggered = false;
            event.loopCount = loop;
            if (fire) {
                event.TriggerAction(animator, info);
                if (!alive) return;
            }
        }
        if (!event.hasTriggered && t - static_cast<float>(loop) >= event.normalizedTime) {
            event.hasTriggered = true;
            event.TriggerAction(animator, info);
            if (!alive) return;
        }
    }
}

} // namespace Takrel
