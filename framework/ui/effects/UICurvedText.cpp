#include "framework/ui/effects/UICurvedText.h"

#include "platform/engine/core/ValueCodecs.h"
#include "platform/ui/Text.h"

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
