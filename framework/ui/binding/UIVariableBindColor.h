#pragma once
// Colours the graphic on its object by the result.
#include "framework/ui/binding/UIVariableBindBool.h"
#include "platform/engine/math/Color.h"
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
};

} // namespace Takrel
