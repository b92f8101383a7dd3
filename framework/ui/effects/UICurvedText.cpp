#include "framework/ui/effects/UICurvedText.h"

#include "platform/ui/Text.h"

namespace Zemble {
// A curve in a template: its keys and its wrap modes.
template <>
struct FieldCodec<AnimationCurve> {
    static nlohmann::json Write(const AnimationCurve& curve, const SerializeContext&) {
        nlohmann::json keys = nlohmann::json::array();
        for (const Keyframe& k : curve.keys())
            keys.push_back({{"time", k.time}, {"value", k.value}, {"inSlope", k.inTangent}, {"outSlope", k.outTangent},
                            {"inWeight", k.inWeight}, {"outWeight", k.outWeight},
                            {"weightedMode", static_cast<int>(k.weightedMode)}, {"tangentMode", k.tangentMode}});
        return {{"keys", keys}, {"preWrapMode", static_cast<int>(curve.preWrapMode)},
                {"postWrapMode", static_cast<int>(curve.postWrapMode)}};
    }
    static void Read(const nlohmann::json& json, AnimationCurve& curve, const SerializeContext&) {
        std::vector<Keyframe> keys;
        for (const nlohmann::json& k : json.at("keys")) {
            Keyframe key(k.value("time", 0.0f), k.value("value", 0.0f), k.value("inSlope", 0.0f), k.value("outSlope", 0.0f));
            key.inWeight = k.value("inWeight", 0.0f);
            key.outWeight = k.value("outWeight", 0.0f);
            key.weightedMode = static_cast<WeightedMode>(k.value("weightedMode", 0) & 3);
            key.tangentMode = k.value("tangentMode", 0);
            keys.push_back(key);
        }
        AnimationCurve read(std::move(keys));
        read.preWrapMode = static_cast<WrapMode>(json.value("preWrapMode", static_cast<int>(WrapMode::ClampForever)));
        read.postWrapMode = static_cast<WrapMode>(json.value("postWrapMode", static_cast<int>(WrapMode::ClampForever)));
        curve = std::move(read);
    }
    static void Copy(const AnimationCurve& from, AnimationCurve& to, const CloneContext&) { to = from; }
};
} // namespace Zemble

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::UICurvedText, (Zemble::ComponentOptions().Requires<Zemble::UI::Text>()),
                               ZEMBLE_FIELD(curveMode), ZEMBLE_FIELD(curve), ZEMBLE_FIELD(strength),
                          ZEMBLE_FIELD(frequency), ZEMBLE_FIELD(phase))

namespace Takrel {

Zemble::AnimationCurve UICurvedText::DefaultCurve() {
    Zemble::AnimationCurve c{Zemble::Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Zemble::Keyframe(1.0f, 0.0f, -2.0f, 0.0f)};
    c.preWrapMode = Zemble::WrapMode::ClampForever;
    c.postWrapMode = Zemble::WrapMode::ClampForever;
    return c;
}

std::vector<Zemble::UIVertex>* UICurvedText::Modify(std::vector<Zemble::UIVertex>& list) {
    Extent e = curveMode == CurveModeEnum::FullRect ? FullRectExtent(rectTransform()) : TextAreaExtent(list);
    const float width = e.width();
    for (Zemble::UIVertex& v : list) {
        float t = frequency * (UIEffectMath::Ratio(v.position.x - e.xMin, width) + phase);
        v.position.y += curve.Evaluate(t) * strength;
    }
    return &list;
}

} // namespace Takrel
