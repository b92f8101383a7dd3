/*
 * Lists a controller's clips and lets an override controller swap some of them by name. Overrides
 * are keyed by the base clip's name and applied at each query, so changes to the base or the table
 * show at once.
 */
#include "platform/engine/animation/RuntimeAnimatorController.h"

namespace Zemble {

std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
    std::vector<AnimationClip*> clips;
    clips.reserve(clips_.size());
    for (const auto& clip : clips_) clips.push_back(clip.get());
    return clips;
}

AnimationClip* AnimatorOverrideController::operator[](const std::string& originalClipName) const {
    RuntimeAnimatorController* base = base_.get();
    if (!base) return nullptr;
    for (AnimationClip* clip : base->animationClips()) {
        if (!clip || clip->name() != originalClipName) continue;
        auto it = overrides_.find(originalClipName);
        // An override whose clip was destroyed reads as null and falls back to the base clip.
        if (it != overrides_.end() && it->second.get()) return it->second.get();
        return clip;
    }
    return nullptr;
}

void AnimatorOverrideController::SetOverride(const std::string& originalClipName, AnimationClip* clip) {
    if (clip)
        overrides_[originalClipName] = clip;
    else
        overrides_.erase(originalClipName);
}

std::vector<AnimationClip*> AnimatorOverrideController::animationClips() const {
    std::vector<AnimationClip*> clips;
    RuntimeAnimatorController* base = base_.get();
    if (!base) return clips;
    // The base may itself be an override controller; names are then matched against its
    // replacements. Null clips are kept, so positions match the base list.
    for (AnimationClip* clip : base->animationClips()) {
        if (clip) {
            auto it = overrides_.find(clip->name());
            if (it != overrides_.end() && it->second.get()) clip = it->second.get();
        }
        clips.push_back(clip);
    }
    return clips;
}

} // namespace Zemble
