/*
 * Recolours a graphic and, if present, a shadow on the same object whenever the combined result is
 * worked out. Either component may be absent.
 */
#include "framework/ui/binding/UIVariableBindColor.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindColor, ZEMBLE_FIELD(enabledColor), ZEMBLE_FIELD(disabledColor))

namespace Takrel {

void UIVariableBindColor::OnValueChanged() {
    if (!widget) widget = Zemble::Ref<Zemble::UI::Graphic>(GetComponent<Zemble::UI::Graphic>());
    if (!shadow) {
        shadow = Zemble::Ref<Zemble::UI::Shadow>(GetComponent<Zemble::UI::Shadow>());
        // Read before the first write below; reading it on later calls could pick up disabledColor
        // as the colour to restore.
        if (shadow) shadowColor = shadow->effectColor();
    }
    const bool result = GetResult();
    if (Zemble::UI::Graphic* target = widget.get()) target->SetColor(result ? enabledColor : disabledColor);
    if (Zemble::UI::Shadow* effect = shadow.get()) effect->SetEffectColor(result ? shadowColor : disabledColor);
}

} // namespace Takrel
