#pragma once
// The fly clip's authored data: who flies (and who follows), to where, and the elastic curves
// of the first phase of the flight.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/animation/Playable.h"
#include "platform/engine/animation/TrackAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class FlyCgAsset : public Zemble::PlayableAsset {
public:
    static constexpr const char* kType = "FlyCgAsset";
    std::string TypeName() const override { return kType; }

    // The curve that is 1 everywhere.
    static Zemble::AnimationCurve One() { return Zemble::AnimationCurve({Zemble::Keyframe(1, 1)}); }

    Zemble::ExposedReference<Zemble::GameObject> go;
    Zemble::ExposedReference<Zemble::GameObject> go2;
    Zemble::ExposedReference<Zemble::AnimationTrack> track;
    Zemble::Vector3 pos;
    std::shared_ptr<Zemble::AnimationCurve> elasticX = std::make_shared<Zemble::AnimationCurve>(One());
    std::shared_ptr<Zemble::AnimationCurve> elasticY = std::make_shared<Zemble::AnimationCurve>(One());
    std::shared_ptr<Zemble::AnimationCurve> elasticZ = std::make_shared<Zemble::AnimationCurve>(One());
    float totalTime = 0;

    std::unique_ptr<Zemble::PlayableBehaviour> CreatePlayable(Zemble::PlayableGraph& graph, Zemble::GameObject* owner) override;
    // Fields of a timeline document: "go", "go2", "track" (reference names), "pos" [x, y, z],
    // "elasticX" .. "elasticZ" (lists of [time, value] keys) and "totalTime".
    static std::unique_ptr<Zemble::PlayableAsset> Read(const nlohmann::json& fields, std::string& error);
};

} // namespace Takrel
