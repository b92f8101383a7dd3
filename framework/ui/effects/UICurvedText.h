#pragma once
// Lifts every vertex of a text by a curve evaluated along the text's width (an arch, a wave).
#include <cstdint>

#include "framework/ui/effects/UIMeshEffect.h"
#include "platform/engine/math/AnimationCurve.h"

namespace Takrel {

class UICurvedText : public UIMeshEffect {
    ZEMBLE_COMPONENT(UICurvedText, UIMeshEffect)
public:
    enum class CurveModeEnum : std::int32_t { TextArea = 0, FullRect = 1 };

    // The arch 2t(1 - t) over 0..1, holding its end values outside the keys.
    static Zemble::AnimationCurve DefaultCurve();

    CurveModeEnum CurveMode() const { return curveMode; }
    void SetCurveMode(CurveModeEnum value) { SetVertexParameter(curveMode, value); }
    float Strength() const { return strength; }
    void SetStrength(float value) { SetVertexParameter(strength, value); }
    float Frequency() const { return frequency; }
    void SetFrequency(float value) { SetVertexParameter(frequency, value); }
    float Phase() const { return phase; }
    void SetPhase(float value) { SetVertexParameter(phase, value); }

    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) override;

    CurveModeEnum curveMode = CurveModeEnum::TextArea;
    Zemble::AnimationCurve curve = DefaultCurve();
    float strength = 1.0f;
    float frequency = 1.0f;
    float phase = 0.0f;

protected:
    using UIMeshEffect::Modify;
};

} // namespace Takrel
