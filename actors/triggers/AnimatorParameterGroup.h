#pragma once
// Applies a fixed set of animator parameter values once at start (waiting for the animator to
// be initialised when it is not yet).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Animator;
}

namespace Takrel {

class AnimatorParameterGroup : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AnimatorParameterGroup, Zemble::ScriptBehaviour)
public:
    struct Parameter {
        std::string Name;
        int32_t ID = 0;
        Zemble::AnimatorControllerParameterType ParameterType = Zemble::AnimatorControllerParameterType::Float;
        bool BooleanValue = false;
        int32_t IntegerValue = 0;
        float FloatValue = 0.0f;
    };

    Zemble::Ref<Zemble::Animator> animator;
    bool activeOnInitialize = true;
    std::vector<Parameter> parameters;

    Zemble::Animator* GetAnimator() const { return animator.get(); }
    void SetParameters();

protected:
    void Start() override;
};

} // namespace Takrel
