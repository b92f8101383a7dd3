#pragma once
// Greys the object through its grey-scale effect by the result.
#include "framework/ui/binding/UIVariableBindBool.h"
#include "framework/ui/effects/UIGrayscale.h"

namespace Takrel {

class UIVariableBindGray : public UIVariableBindBool {
    ZEMBLE_COMPONENT(UIVariableBindGray, UIVariableBindBool)
public:
    int enabledGray = 0;
    int disabledGray = 255;
protected:
    void OnValueChanged() override;

private:
    Zemble::Ref<UIGrayscale> widget;
};

} // namespace Takrel
