#pragma once
// Colours the graphic on its object by the result; a shadow effect there takes the disabled
// colour too and gets back the colour it had when first found.
#include "framework/ui/binding/UIVariableBindBool.h"
#include "platform/engine/math/Color.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Graphic.h"

namespace Takrel {

class UIVariableBindColor : public UIVariableBindBool {
    ZEMBLE_COMPONENT(UIVariableBindColor, UIVariableBindBool)
public:
    Zemble::Color enabledColor = Zemble::Color(1, 1, 1, 1);
    Zemble::Color disabledColor = Zemble::Color(0.5f, 0.5f, 0.5f, 1);
protected:
    void OnValueChanged() override;

private:
    Zemble::Ref<Zemble::UI::Graphic> widget;
    Zemble::Ref<Zemble::UI::Shadow> shadow;
    Zemble::Color shadowColor;
};

} // namespace Takrel
