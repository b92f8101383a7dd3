#pragma once
// Shows one of two sprites in the image on its object by the result.
#include "framework/ui/binding/UIVariableBindBool.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/ui/Image.h"

namespace Takrel {

class UIVariableBindImageBool : public UIVariableBindBool {
    ZEMBLE_COMPONENT(UIVariableBindImageBool, UIVariableBindBool)
public:
    // The sprite used when the boolean is true / false.
    Zemble::Ref<Zemble::Sprite> on;
    Zemble::Ref<Zemble::Sprite> off;
protected:
    void OnValueChanged() override;

private:
    Zemble::Ref<Zemble::UI::Image> widget;
};

} // namespace Takrel
