#pragma once
// AnimationState: one clip's playback in a legacy Animation component.
#include <string>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

struct AnimationState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    float time = 0.0f;  // seconds
    float weight = 1.0f;
    bool enabled = false;

    float length() const {
        const AnimationClip* c = clip.get();
        return c ? c->length : 0.0f;
    }
    float normalizedTime() const {
        float l = length();
        return l > 0 ? time / l : 0.0f;
    }
};

} // namespace Zemble
