#pragma once
// A state behaviour that fires named animation events when its state is entered or left.
// Controllers name it "AnimatorStateBehaviour" with fields enterActions and exitActions.
#include <vector>

#include "actors/triggers/AnimatorAction.h"
#include "platform/engine/animation/StateMachineBehaviour.h"

namespace Takrel {

class AnimatorStateBehaviour : public Zemble::StateMachineBehaviour {
public:
    static constexpr const char* kTypeName = "AnimatorStateBehaviour";
    static bool registered;

    std::vector<AnimatorAction> enterActions;
    std::vector<AnimatorAction> exitActions;

    void ReadFields(const nlohmann::json& fields) override;
    void OnStateEnter(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info, int layerIndex) override;
    void OnStateExit(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info, int layerIndex) override;
};

} // namespace Takrel
