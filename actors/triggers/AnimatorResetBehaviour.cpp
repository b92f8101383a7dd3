/*
 * Clears lists of trigger parameters on state entry and exit. ReadFields stores the names, and the
 * first entry or exit turns its own list into hashes that later calls reuse.
 */
#include "actors/triggers/AnimatorResetBehaviour.h"

#include "platform/engine/animation/Animator.h"

namespace Takrel {

bool AnimatorResetBehaviour::registered = Zemble::StateMachineBehaviour::Register<AnimatorResetBehaviour>(kTypeName);

namespace {
std::optional<std::vector<std::string>> Names(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    // A missing or non-array field gives nullopt, while an empty array gives an empty list; both
    // reset nothing.
    if (it == fields.end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : *it)
        if (entry.is_string()) names.push_back(entry.get<std::string>());
    return names;
}
} // namespace

void AnimatorResetBehaviour::ReadFields(const nlohmann::json& fields) {
    enterResets = Names(fields, "enterResets");
    exitResets = Names(fields, "exitResets");
}

void AnimatorResetBehaviour::Reset(Zemble::Animator* animator, std::optional<std::vector<std::string>>& names,
                                   std::vector<int>& keys) {
    // Names still present mean they are not hashed yet. Dropping them afterwards keeps the next
    // call from appending the same keys again.
    if (names) {
        for (const auto& name : *names) keys.push_back(Zemble::Animator::StringToHash(name));
        names.reset();
    }
    if (!animator) return;
    for (int key : keys) animator->ResetTrigger(key);
}

void AnimatorResetBehaviour::OnStateEnter(Zemble::Animator* animator, const Zemble::AnimatorStateInfo&, int) {
    Reset(animator, enterResets, enterResetKeys_);
}

void AnimatorResetBehaviour::OnStateExit(Zemble::Animator* animator, const Zemble::AnimatorStateInfo&, int) {
    Reset(animator, exitResets, exitResetKeys_);
}

} // namespace Takrel
