/*
 * Forwards waits and listeners for an animator's named events to the dispatcher on its object, and
 * finds clips by name. The event calls go through DispatcherOf, which adds the dispatcher on first
 * use, so a listener can register before anything was dispatched. GetAnimationClip needs no
 * dispatcher and reads the animator's controller only.
 */
#include "actors/AnimatorExtensions.h"

#include "framework/core/ComponentExtensions.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

AnimatorEventDispatcher& AnimatorExtensions::DispatcherOf(const Zemble::Animator* animator) {
    if (!animator || !animator->IsAlive()) throw Zemble::ArgumentNullException("animator");
    AnimatorEventDispatcher* dispatcher = ComponentExtensions::GetOrAddComponentDontSave<AnimatorEventDispatcher>(animator);
    // Callers get a reference, so a failed add has to end here rather than travel on as null.
    if (!dispatcher) throw Zemble::InvalidOperationException("No AnimatorEventDispatcher could be added to " + animator->name());
    return *dispatcher;
}

std::shared_ptr<AnimatorEventDispatcher::EventWait> AnimatorExtensions::WaitEvent(const Zemble::Animator* animator,
                                                                                  const std::string& eventName) {
    return DispatcherOf(animator).WaitEvent(eventName);
}

void AnimatorExtensions::WaitEvent(const Zemble::Animator* animator, const std::string& eventName,
                                   AnimatorEventDispatcher::Listener onComplete) {
    DispatcherOf(animator).WaitEvent(eventName, std::move(onComplete));
}

std::shared_ptr<SignalHandle> AnimatorExtensions::ListenEvent(const Zemble::Animator* animator, const std::string& eventName,
                                                              AnimatorEventDispatcher::Listener listener) {
    return DispatcherOf(animator).ListenEvent(eventName, std::move(listener));
}

Zemble::AnimationClip* AnimatorExtensions::GetAnimationClip(const Zemble::Animator* animator, const std::string& name) {
    if (!animator) throw Zemble::ArgumentNullException("animator");
    Zemble::RuntimeAnimatorController* controller = animator->runtimeAnimatorController();
    if (!controller) return nullptr;
    // The override controller's answer is final, even when null: the search below is for plain
    // controllers.
    if (auto* overrides = dynamic_cast<Zemble::AnimatorOverrideController*>(controller)) return (*overrides)[name];
    for (Zemble::AnimationClip* clip : controller->animationClips())
        if (clip && clip->name() == name) return clip;
    return nullptr;
}

} // namespace Takrel
