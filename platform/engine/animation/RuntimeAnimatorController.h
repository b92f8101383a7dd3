#pragma once
// The controller an animator plays: here, the clips it uses. AnimatorOverrideController
// plays another controller with some of its clips replaced.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

class RuntimeAnimatorController : public Object {
public:
    std::string TypeName() const override { return "RuntimeAnimatorController"; }

    // The clips in the controller's order; destroyed clips read as null.
    virtual std::vector<AnimationClip*> animationClips() const;
    void SetAnimationClips(std::vector<Ref<AnimationClip>> clips) { clips_ = std::move(clips); }

private:
    std::vector<Ref<AnimationClip>> clips_;
};

class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    std::string TypeName() const override { return "AnimatorOverrideController"; }

    RuntimeAnimatorController* runtimeAnimatorController() const { return base_.get(); }
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller) { base_ = controller; }

    // The clip that replaces the base controller's clip of that name, else that clip itself;
    // null when the base controller has no clip of that name.
    AnimationClip* operator[](const std::string& originalClipName) const;
    // Replaces the base controller's clip of that name (null takes the override away).
    void SetOverride(const std::string& originalClipName, AnimationClip* clip);

    // The base controller's clips with the overrides applied.
    std::vector<AnimationClip*> animationClips() const override;

private:
    Ref<RuntimeAnimatorController> base_;
    std::map<std::string, Ref<AnimationClip>> overrides_;
};

} // namespace Zemble
