#pragma once
// Animation-event waits and listeners on an animator: forwarders to the animator object's
// AnimatorEventDispatcher, which is added (not saved with the scene) when there is none.
#include <memory>
#include <string>

#include "actors/AnimatorEventDispatcher.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"

namespace Takrel {

class AnimatorExtensions {
public:
    static std::shared_ptr<AnimatorEventDispatcher::EventWait> WaitEvent(const Zemble::Animator* animator,
                                                                         const std::string& eventName);
    static void WaitEvent(const Zemble::Animator* animator, const std::string& eventName,
                          AnimatorEventDispatcher::Listener onComplete);
    static std::shared_ptr<SignalHandle> ListenEvent(const Zemble::Animator* animator, const std::string& eventName,
                                                     AnimatorEventDispatcher::Listener listener);

    // The controller's clip of that name: through the overrides of an override controller,
    // else the first of its clips with that name; null without a controller or such a clip.
    static Zemble::AnimationClip* GetAnimationClip(const Zemble::Animator* animator, const std::string& name);

private:
    static AnimatorEventDispatcher& DispatcherOf(const Zemble::Animator* animator);
};

} // namespace Takrel
