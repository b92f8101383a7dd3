#pragma once
// Keeps an animator's parameters and each layer's current state across the disabling and
// re-enabling of its object (the engine resets them otherwise). Pending triggers are not kept.
#include <optional>
#include <variant>
#include <vector>

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Animator;
}

namespace Takrel {

class PreserveAnimatorOnDisable : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(PreserveAnimatorOnDisable, Zemble::ScriptBehaviour)
public:
    struct AnimParam {
        Zemble::AnimatorControllerParameterType Type = Zemble::AnimatorControllerParameterType::Float;
        int NameHash = 0;
        // No value for triggers.
        std::variant<std::monostate, float, bool, int> Data;
    };

    const std::vector<AnimParam>& parameters() const { return parameters_; }
    const std::vector<int>& layerState() const { return layerState_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Zemble::Ref<Zemble::Animator> animator_;
    std::vector<AnimParam> parameters_;
    std::vector<int> layerState_;
};

} // namespace Takrel
