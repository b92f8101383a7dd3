#pragma once
// The skeleton action clip's authored data: the UI skeleton graphic and the animation it
// switches to when the clip starts.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/animation/Playable.h"
#include "platform/skeleton/BoneAnimator.h"

namespace Takrel {

class ActionChangeAsset : public Zemble::PlayableAsset {
public:
    static constexpr const char* kType = "ActionChangeAsset";
    std::string TypeName() const override { return kType; }
    Zemble::ExposedReference<Bones::Runtime::BoneGraphic> skelg;
    std::string animName;
    std::unique_ptr<Zemble::PlayableBehaviour> CreatePlayable(Zemble::PlayableGraph& graph, Zemble::GameObject* owner) override;
    // Fields: "skelg" (reference name) and "animName".
    static std::unique_ptr<Zemble::PlayableAsset> Read(const nlohmann::json& fields, std::string& error);
};

} // namespace Takrel
