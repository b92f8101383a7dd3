#include "framework/ui/effects/UICylinderText.h"

#include "platform/ui/Text.h"

#include <cmath>

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::UICylinderText, (Zemble::ComponentOptions().Requires<Zemble::UI::Text>()),
                               ZEMBLE_FIELD(radius))

namespace Takrel {

void UICylinderText::Modify(Zemble::VertexHelper& vh) {
    const int count = vh.currentVertCount();
    if (count == 0 || radius == 0.0f) return;
    Zemble::UIVertex v;
    for (int i = 0; i < count; ++i) {
        vh.PopulateUIVertex(v, i);
        float a = v.position.x / radius;
        v.position.x = radius * std::sin(a);
        v.position.z = -radius * std::cos(a);
        vh.SetUIVertex(v, i);
    }
}

} // namespace Takrel
