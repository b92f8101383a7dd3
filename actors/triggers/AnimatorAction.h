#pragma once
// One named animation event with its parameter text, fired into the animator object's
// AnimatorEventDispatcher (when it has one).
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/animation/AnimatorStateInfo.h"

namespace Zemble {
class Animator;
}

namespace Takrel {

class AnimatorAction {
public:
    std::string eventName;
    std::string eventParam;

    const std::string& EventName() const { return eventName; }
    const std::string& EventParam() const { return eventParam; }

    // Dispatches on the animator object's dispatcher; adds none when it is missing.
    void TriggerAction(Zemble::Animator* animator, const Zemble::AnimatorStateInfo& info) const;

    // {"eventName": ..., "eventParam": ...}; missing keys read as empty.
    static AnimatorAction FromJson(const nlohmann::json& fields);
};

} // namespace Takrel
