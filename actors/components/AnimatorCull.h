#pragma once
// Switches a character's animator off while the character is culled and, when it comes back,
// restarts the animator from the layer states and parameter defaults it had when first seen,
// so a culled character costs no animation. The initial data is recorded once.
#include <cstdint>
#include <vector>

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Animator;
}

class AnimatorCull : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AnimatorCull, Zemble::ScriptBehaviour)
public:
    // The first active animator in the character's hierarchy (looked up once).
    Zemble::Animator* TryInitAnimator();
    void ResumeAnimatorData();
    // A cull while already culled changes nothing.
    void SetIsCulled(bool culled);
    bool IsCulled() const { return culled_; }

    bool animatorSearched = false;
    Zemble::Ref<Zemble::Animator> animator;
    std::vector<int32_t> layerStateHashes;
    bool animatorWasEnabled = true;
    std::vector<Zemble::AnimatorControllerParameter> parameters;

protected:
    void Awake() override { TryInitAnimator(); }

private:
    bool layersRecorded_ = false;
    bool parametersRecorded_ = false;
    bool culled_ = false;
};
