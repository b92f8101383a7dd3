#pragma once
// A state behaviour that clears trigger parameters when its state is entered or left.
// Controllers name it "AnimatorResetBehaviour" with fields enterResets and exitResets.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animation/StateMachineBehaviour.h"

namespace Takrel {

class AnimatorResetBehaviour : public Zemble::StateMachineBehaviour {
public:
    static constexpr const char* kTypeName = "AnimatorResetBehaviour";
    static bool registered;

    // Names until the first use, then only their hashes.
    std::optional<std::vector<std::string>> enterResets;
    std::optional<std::vector<std::string>> exitResets;

    void ReadFields(const nlohmann::json& fields) override;
    void OnStateEnter(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info, int layerIndex) override;
    void OnStateExit(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info, int layerIndex) override;

private:
    static void Reset(Zemble::Animator* animator, std::optional<std::vector<std::string>>& names, std::vector<int>& keys);
    std::vector<int> enterResetKeys_;
    std::vector<int> exitResetKeys_;
};

} // namespace Takrel
