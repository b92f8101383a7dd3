#pragma once
// AnimatorController: a state machine an animator plays, read from a JSON data asset
// (".controller" in bundles):
//
//   {
//     "parameters": [{"name": "Speed", "type": 1, "default": 0}, {"name": "Jump", "type": 9}],
//     "clips": [{"name": "Run", "length": 0.8, "loop": true}],
//     "layers": [{
//       "name": "Base Layer", "weight": 1, "defaultState": "Idle",
//       "states": [{"name": "Idle", "tag": "", "clip": "Run", "speed": 1, "speedParameter": "Speed",
//                   "behaviours": [{"type": "Footsteps", "fields": {...}}],
//                   "transitions": [{"to": "Run", "hasExitTime": false, "exitTime": 1,
//                                    "conditions": [{"mode": "Greater", "parameter": "Speed", "threshold": 0.1}]}]}],
//       "anyStateTransitions": [...]
//     }]
//   }
//
// Parameter types: Float 1, Int 3, Bool 4, Trigger 9. Condition modes: If, IfNot, Greater,
// Less, Equals, NotEqual. A document naming an unknown state, parameter, clip or behaviour
// type, or a layer without a default state, is refused with an error naming the field.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/animation/RuntimeAnimatorController.h"

namespace Zemble {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = 0;  // index into the layer's states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

struct AnimatorBehaviourData {
    std::string type;
    nlohmann::json fields;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;
    std::string tag;
    int tagHash = 0;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    int speedParameter = -1;  // a Float parameter multiplying the speed, or -1
    std::vector<AnimatorBehaviourData> behaviours;
    std::vector<AnimatorStateTransition> transitions;
};

// What an update of one state has to do besides advancing its time, worked out once from the
// state machine (which does not change after it is read). Most states carry no behaviours and
// at most one transition that can fire, guarded by one condition or by an exit time: their
// update is then that one check. Anything else (behaviours, several transitions or
// conditions, a transition with a condition and an exit time) takes the general walk.
struct AnimatorStatePlan {
    enum class Check : std::uint8_t { None, ExitTime, If, IfNot, Greater, Less, Equals, NotEqual, General };
    const AnimatorState* state = nullptr;
    // The state's clip, read live (its length may change and it may be destroyed); never
    // null: a state without a clip has a life that holds no object.
    const ObjectLife* clip = nullptr;
    float speed = 1.0f;
    // The value the speed is multiplied by: the multiplier parameter's, or the one after the
    // last parameter, which an animator keeps at 1.
    int speedValue = 0;
    Check check = Check::General;
    int parameter = 0;  // the condition's parameter
    float threshold = 0;  // the condition's threshold, or the exit time
    const AnimatorStateTransition* transition = nullptr;  // the one the check guards
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController : public RuntimeAnimatorController {
public:
    static constexpr const char* kAssetType = "AnimatorController";
    std::string TypeName() const override { return kAssetType; }

    // A new controller (its clips made with it), or null with `error` set when the document
    // is refused.
    static AnimatorController* FromJson(std::string_view text, std::string& error);

    // Lets asset bundles load ".controller" documents (done at start-up; calling it again does
    // no harm).
    static bool RegisterAssetReader();

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    int FindParameter(int nameHash) const;
    int FindState(int layer, int nameHash) const;
    const AnimatorStatePlan& StatePlan(int layer, int state) const { return plans_[planStart_[layer] + state]; }

private:
    void MakePlans();

    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<AnimatorStatePlan> plans_;  // every layer's states, one layer after another
    std::vector<int> planStart_;  // per layer, its first state's plan
};

} // namespace Zemble
